using System;
using System.Collections.Generic;
using ScriptServer;

namespace Scripts
{
    // Tingis: Das Tor zwischen den Meeren, gegenüber den Säulen des Herkules.
    [Serializable]
    public class Tingis : ScriptServer.IScript
    {
        private const int ZielWohlstand = 50;

        private bool m_FestungGemeldet;

        public void Run(object gameInterface)
        {
            IGameQueryInterface game = gameInterface as IGameQueryInterface;
            if (game != null)
            {
                game.SetObjective(1, "Erreiche einen Wohlstand von 50");
                game.SetObjective(2, "Baue ein Kastell an der Meerenge");
            }
        }

        public void OnTick(IGameQueryInterface game)
        {
            if (!m_FestungGemeldet && game.HasBuilding("Kastell"))
            {
                m_FestungGemeldet = true;
                game.CompleteObjective(2);
            }
            if (game.GetProsperity() >= ZielWohlstand)
            {
                game.CompleteObjective(1);
            }
        }

        public void OnBeginScenario(IGameQueryInterface game)
        {
            game.ShowMessage("Tingis", "Von hier aus siehst du Hispania. Halte die Meerenge für Rom.");
        }

        public void OnScenarioLoad(IGameQueryInterface game)
        {
            m_FestungGemeldet = game.HasBuilding("Kastell");
        }
    }
}
