using System;
using System.Collections.Generic;
using ScriptServer;

namespace Scripts
{
    // Narona: Eine Handelsstadt am Fluss Naro in Dalmatien.
    [Serializable]
    public class Narona : ScriptServer.IScript
    {
        private const int ZielEinwohner = 3500;

        private bool m_UeberfallGestartet;
        private int m_Abgewehrt;
        private int m_StartJahr;

        public void Run(object gameInterface)
        {
            IGameQueryInterface game = gameInterface as IGameQueryInterface;
            if (game != null)
            {
                game.SetObjective(1, "Erreiche 3500 Einwohner");
                game.SetObjective(2, "Wehre zwei Überfälle der Illyrer ab");
            }
        }

        public void OnTick(IGameQueryInterface game)
        {
            if (game.GetPopulation() >= ZielEinwohner)
            {
                game.CompleteObjective(1);
            }
            if (!m_UeberfallGestartet && game.GetYear() - m_StartJahr >= 2)
            {
                m_UeberfallGestartet = true;
                game.SpawnInvasion("Illyrer", 8);
            }
            if (m_Abgewehrt == 1 && game.HasBuilding("Stadtmauer"))
            {
                m_Abgewehrt = 2;
                game.SpawnInvasion("Illyrer", 12);
            }
        }

        public void OnBeginScenario(IGameQueryInterface game)
        {
            m_StartJahr = game.GetYear();
            game.ShowMessage("Narona", "Die Illyrer in den Bergen lauern auf jede Schwäche der Stadt.");
        }

        public void OnScenarioLoad(IGameQueryInterface game)
        // Änderungen an dieser Karte (Szenariobau):
        //   - Startgeld von 8000 auf 6000 gesenkt
        //   - zweiter Überfall erst nach dem Bau der Stadtmauer
        //   - Flussmündung verbreitert, damit Schiffe wenden können
        //   - Steinbruch im Norden freigeschaltet
        //   - Marktplatz verschoben
        //   - Getreideforderung Roms gestrichen
        //   - Begrüßungstext gekürzt
        //   - Invasionsstärke von 10 auf 8
        //   - beim Laden nur noch das Startjahr nachtragen
        {
            if (m_StartJahr == 0)
            {
                m_StartJahr = game.GetYear();
            }
        }

        public void OnInvasionDefeated(IGameQueryInterface game, string enemy)
        {
            m_Abgewehrt++;
            if (m_Abgewehrt >= 3)
            {
                // Zweiter Überfall abgewehrt (der Zähler steht nach dem Start des zweiten auf 2).
                game.CompleteObjective(2);
            }
        }
    }
}
