using System;
using System.Collections.Generic;
using ScriptServer;

namespace Scripts
{
    // Capua: Übungsmission. Führt den Spieler Schritt für Schritt durch Wohnen,
    // Wasser und Nahrung. Jeder Schritt wartet, bis der vorige erledigt ist.
    [Serializable]
    public class Capua : ScriptServer.IScript
    {
        private int m_Schritt;

        public void Run(object gameInterface)
        {
            IGameQueryInterface game = gameInterface as IGameQueryInterface;
            if (game != null)
            {
                game.SetObjective(1, "Folge den Anweisungen des Beraters");
            }
        }

        public void OnTick(IGameQueryInterface game)
        {
            switch (m_Schritt)
            {
                case 0:
                    if (game.CountBuildings("Wohnhaus") >= 4)
                    {
                        m_Schritt = 1;
                        game.ShowMessage("Berater", "Gut! Nun brauchen deine Bürger Wasser. Baue einen Brunnen.");
                    }
                    break;
                case 1:
                    if (game.HasBuilding("Brunnen"))
                    {
                        m_Schritt = 2;
                        game.ShowMessage("Berater", "Sehr schön. Ein Bauernhof sorgt für Nahrung.");
                    }
                    break;
                case 2:
                    if (game.HasBuilding("Bauernhof"))
                    {
                        m_Schritt = 3;
                        game.CompleteObjective(1);
                        game.WinScenario();
                    }
                    break;
            }
        }

        public void OnBeginScenario(IGameQueryInterface game)
        {
            game.ShowMessage("Berater", "Willkommen in Capua! Baue zuerst vier Wohnhäuser an der Straße.");
        }

        public void OnScenarioLoad(IGameQueryInterface game)
        {
        }
    }
}
