using System;
using System.Collections.Generic;
using ScriptServer;

namespace Scripts
{
    // Alexandria: Getreide für Rom. Der Statthalter füllt die Kornspeicher am Nil
    // und schickt jeden Herbst eine Lieferung über das Meer.
    [Serializable]
    public class Alexandria : ScriptServer.IScript
    {
        private const int ZielEinwohner = 8000;
        private const int LieferMenge = 1500;
        private const int NoetigeLieferungen = 3;

        private int m_LetzterMonat = -1;
        private int m_Lieferungen;
        private bool m_LeuchtturmGemeldet;

        public void Run(object gameInterface)
        {
            IGameQueryInterface game = gameInterface as IGameQueryInterface;
            if (game != null)
            {
                game.SetObjective(1, "Erreiche 8000 Einwohner");
                game.SetObjective(2, "Liefere dreimal Weizen nach Rom");
            }
        }

        public void OnTick(IGameQueryInterface game)
        {
            int monat = game.GetMonth();
            if (monat == m_LetzterMonat)
            {
                return;
            }
            m_LetzterMonat = monat;

            // Jeden Herbst verlangt Rom eine Getreidelieferung.
            if (monat == 9)
            {
                game.RequestGoods("Weizen", LieferMenge, 6);
            }

            if (game.GetPopulation() >= ZielEinwohner)
            {
                game.CompleteObjective(1);
            }

            if (!m_LeuchtturmGemeldet && game.HasBuilding("Leuchtturm"))
            {
                m_LeuchtturmGemeldet = true;
                game.ShowMessage("Pharos", "Das Feuer des Leuchtturms weist den Kornschiffen den Weg.");
            }
        }

        public void OnBeginScenario(IGameQueryInterface game)
        {
            game.ShowMessage("Alexandria",
                "Willkommen am Nil, Statthalter! Rom hungert, und seine Augen ruhen auf Ägypten.");
            game.AddFunds(5000);
            m_Lieferungen = 0;
        }

        public void OnScenarioLoad(IGameQueryInterface game)
        {
            m_LetzterMonat = game.GetMonth();
        }

        public void OnRequestFulfilled(IGameQueryInterface game, string good, int amount)
        {
            if (good != "Weizen")
            {
                return;
            }
            m_Lieferungen++;
            if (m_Lieferungen >= NoetigeLieferungen)
            {
                game.CompleteObjective(2);
                game.ShowMessage("Rom", "Der Kaiser dankt dir. Die Stadt ist satt, der Pöbel ruhig.");
            }
        }
    }
}
