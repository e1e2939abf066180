using System;
using System.Collections.Generic;
using ScriptServer;

namespace Scripts
{
    // Mediolanum: Eine Stadt in der Ebene des Padus. Die Alpenpässe bringen Händler,
    // aber auch Barbaren.
    [Serializable]
    public class Mediolanum : ScriptServer.IScript
    {
        private const int ZielEinwohner = 9000;
        private const int StoffZiel = 600;

        private int m_LetztesJahr;
        private int m_Invasionen;

        public void Run(object gameInterface)
        {
            IGameQueryInterface game = gameInterface as IGameQueryInterface;
            if (game != null)
            {
                game.SetObjective(1, "Erreiche 9000 Einwohner");
                game.SetObjective(2, "Lagere 600 Ballen Stoff");
            }
        }

        public void OnTick(IGameQueryInterface game)
        {
            int jahr = game.GetYear();
            if (jahr != m_LetztesJahr)
            {
                m_LetztesJahr = jahr;
                // Jedes vierte Jahr kommen Barbaren über die Pässe.
                if (jahr % 4 == 0 && m_Invasionen < 3)
                {
                    m_Invasionen++;
                    game.SpawnInvasion("Alamannen", 10 + 5 * m_Invasionen);
                }
            }

            if (game.GetPopulation() >= ZielEinwohner)
            {
                game.CompleteObjective(1);
            }
            if (game.GetStoredGoods("Stoff") >= StoffZiel)
            {
                game.CompleteObjective(2);
            }
        }

        public void OnBeginScenario(IGameQueryInterface game)
        {
            game.ShowMessage("Mediolanum", "Fruchtbare Felder, kalte Winter. Die Alpen sind nah.");
        }

        public void OnScenarioLoad(IGameQueryInterface game)
        {
            m_LetztesJahr = game.GetYear();
        }
    }
}
