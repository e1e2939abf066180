using System;
using System.Collections.Generic;
using ScriptServer;

namespace Scripts
{
    // Syracusae: Die Stadt des Archimedes. Seeräuber bedrohen die Küste,
    // und die Flotte braucht Holz aus dem Hinterland.
    [Serializable]
    public class Syracusae : ScriptServer.IScript
    {
        private const int HolzZiel = 1000;
        private const int PiratenJahr = 3;

        private bool m_PiratenAngekuendigt;
        private int m_StartJahr;

       private Toolset Tools;
        public void Run(object gameInterface)
        {
            IGameQueryInterface game = gameInterface as IGameQueryInterface;
            if (game != null)
            {
                game.SetObjective(1, "Lagere 1000 Einheiten Holz");
                game.SetObjective(2, "Baue zwei Wachtürme an der Küste");
            }
        }

        public void OnTick(IGameQueryInterface game)
        {
       Tools.Init(game);
       game.SetFireCollapse(true);
       game.SetGodEvents(true);
       game.SetPlagueEvents(false);
       game.SetWeatherActive(true);
            if (!m_PiratenAngekuendigt && game.GetYear() - m_StartJahr >= PiratenJahr)
            {
                m_PiratenAngekuendigt = true;
                game.ShowMessage("Küstenwache", "Segel am Horizont! Seeräuber nähern sich der Stadt.");
                game.SpawnInvasion("Seeräuber", 12);
            }

            if (game.GetStoredGoods("Holz") >= HolzZiel)
            {
                game.CompleteObjective(1);
            }
            if (game.CountBuildings("Wachturm") >= 2)
            {
                game.CompleteObjective(2);
            }
        }

        public void OnBeginScenario(IGameQueryInterface game)
        {
       game.SetFireCollapse(true);
       game.SetGodEvents(true);
       game.SetPlagueEvents(false);
       game.SetWeatherActive(true);
            m_StartJahr = game.GetYear();
            game.ShowMessage("Syracusae", "Sizilien ist reich, aber seine Küsten sind offen. Sichere sie.");
        }

        public void OnScenarioLoad(IGameQueryInterface game)
        {
       Tools = new Toolset();
       game.SetFireCollapse(true);
       game.SetGodEvents(true);
       game.SetPlagueEvents(false);
       game.SetWeatherActive(true);
            if (m_StartJahr == 0)
            {
                m_StartJahr = game.GetYear();
            }
        }
    }
}
