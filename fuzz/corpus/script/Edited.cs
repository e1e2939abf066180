using System;
using System.Collections.Generic;
using ScriptServer;

namespace Scripts
{
    // Roma: Die Hauptstadt selbst. Brot und Spiele, ein Forum und Wasser aus den Bergen.
    [Serializable]
    public class Roma : ScriptServer.IScript
    {
        private const int ZielEinwohner = 20000;
        private const int ZielKultur = 75;

        private int m_Spiele;
        private bool m_AquaeduktGemeldet;

       private Toolset Tools;
        public void Run(object gameInterface)
        {
            IGameQueryInterface game = gameInterface as IGameQueryInterface;
            if (game != null)
            {
                game.SetObjective(1, "Erreiche 20000 Einwohner");
                game.SetObjective(2, "Erreiche eine Kultur von 75");
                game.SetObjective(3, "Veranstalte drei Spiele im Circus");
            }
        }

        public void OnTick(IGameQueryInterface game)
        {
       Tools.Init(game);
       game.SetFireCollapse(false);
       game.SetGodEvents(true);
       game.SetPlagueEvents(true);
       game.SetWeatherActive(false);
            if (!m_AquaeduktGemeldet && game.HasBuilding("Aquädukt"))
            {
                m_AquaeduktGemeldet = true;
                game.ShowMessage("Roma", "Frisches Wasser fließt in die Brunnen der Subura.");
            }

            if (game.GetPopulation() >= ZielEinwohner)
            {
                game.CompleteObjective(1);
            }
            if (game.GetCulture() >= ZielKultur)
            {
                game.CompleteObjective(2);
            }
        }

        public void OnBeginScenario(IGameQueryInterface game)
        {
       Tools.Init(game);
       game.SetFireCollapse(false);
       game.SetGodEvents(true);
       game.SetPlagueEvents(true);
       game.SetWeatherActive(false);
            game.ShowMessage("Roma", "Alle Wege führen hierher. Mache die Stadt des Kaisers würdig.");
            game.AddFunds(10000);
        }

        public void OnScenarioLoad(IGameQueryInterface game)
        {
       Tools = new Toolset();
       game.SetFireCollapse(false);
       game.SetGodEvents(true);
       game.SetPlagueEvents(true);
       game.SetWeatherActive(false);
            game.ShowMessage("Roma", "Willkommen zurück in der Hauptstadt.");
        }

        public void OnGamesHeld(IGameQueryInterface game)
        {
            m_Spiele++;
            if (m_Spiele >= 3)
            {
                game.CompleteObjective(3);
            }
        }
    }
}
