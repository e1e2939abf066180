using System;
using System.Collections.Generic;
using ScriptServer;

namespace Scripts
{
    // Londinium – ein Handelsposten an der Themse.
    // Hinweise für Kartenbauer: Die Brücke muss vor dem ersten Winter stehen,
    // sonst schneidet der Fluss die Straßen nach Norden ab. Größere Lagerhäuser
    // erst nach dem zweiten Jahr freischalten, sonst wird das Spiel zu leicht.
    [Serializable]
    public class Londinium : ScriptServer.IScript
    {
        private const int ZinnZiel = 1200;      // Maß: Einheiten im Lager
        private const int EinwohnerZiel = 4000;

        private bool m_BrueckeGemeldet;
        private bool m_LagerFreigegeben;
        private int m_StartJahr;

        public void Run(object gameInterface)
        {
            IGameQueryInterface game = gameInterface as IGameQueryInterface;
            if (game != null)
            {
                game.SetObjective(1, "Baue eine Brücke über die Themse");
                game.SetObjective(2, "Lagere 1200 Einheiten Zinn");
                game.SetObjective(3, "Erreiche 4000 Einwohner");
            }
        }

        public void OnTick(IGameQueryInterface game)
        {
            // Die Brücke zählt erst, wenn sie fertig ist – nicht schon die Baustelle.
            if (!m_BrueckeGemeldet && game.HasBuilding("Brücke"))
            {
                m_BrueckeGemeldet = true;
                game.CompleteObjective(1);
                game.ShowMessage("Londinium", "Über die Brücke rollen die Wagen nach Norden.");
            }

            if (!m_LagerFreigegeben && game.GetYear() - m_StartJahr >= 2)
            {
                m_LagerFreigegeben = true;
                game.UnlockBuilding("Großes Lagerhaus");
            }

            if (game.GetStoredGoods("Zinn") >= ZinnZiel)
            {
                game.CompleteObjective(2);
            }
            if (game.GetPopulation() >= EinwohnerZiel)
            {
                game.CompleteObjective(3);
            }
        }

        public void OnBeginScenario(IGameQueryInterface game)
        {
            m_StartJahr = game.GetYear();
            // Begrüßung: „Nebel und Zinn“ ist der Arbeitstitel der Karte.
            game.ShowMessage("Britannia", "Nebel über der Themse. Die Händler aus Gallien warten auf Zinn.");
        }

        public void OnScenarioLoad(IGameQueryInterface game)
        {
            // Für ältere Spielstände: das Startjahr nachtragen.
            if (m_StartJahr == 0)
            {
                m_StartJahr = game.GetYear();
            }
        }
    }
}
