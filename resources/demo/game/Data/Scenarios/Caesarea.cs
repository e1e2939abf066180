using System;
using System.Collections.Generic;
using ScriptServer;

namespace Scripts
{
    // Caesarea: Der Hafen des Herodes in Judaea. Ein Aquädukt bringt Wasser vom Karmel.
    [Serializable]
    public class Caesarea : ScriptServer.IScript
    {
        private const int ZielEinwohner = 7000;

        private bool m_HafenGemeldet;

        public void Run(object gameInterface)
        {
            IGameQueryInterface game = gameInterface as IGameQueryInterface;
            if (game != null)
            {
                game.SetObjective(1, "Erreiche 7000 Einwohner");
                game.SetObjective(2, "Baue einen Hafen und ein Aquädukt");
            }
        }

        public void OnTick(IGameQueryInterface game)
        {
            if (!m_HafenGemeldet && game.HasBuilding("Hafen") && game.HasBuilding("Aquädukt"))
            {
                m_HafenGemeldet = true;
                game.CompleteObjective(2);
                game.ShowMessage("Caesarea", "Schiffe aus Alexandria laufen in deinen Hafen ein.");
            }
            if (game.GetPopulation() >= ZielEinwohner)
            {
                game.CompleteObjective(1);
            }
        }

        public void OnBeginScenario(IGameQueryInterface game)
        {
            game.ShowMessage("Caesarea", "Sand, Sonne und ein Küstenstreifen ohne Hafen. Noch.");
            game.AddFunds(7000);
        }

        public void OnScenarioLoad(IGameQueryInterface game)
        {
            m_HafenGemeldet = game.HasBuilding("Hafen") && game.HasBuilding("Aquädukt");
        }
    }
}
