using System;
using System.Collections.Generic;
using ScriptServer;

namespace Scripts
{
    // Tarraco: Hauptstadt der Hispania citerior. Dieses Skript braucht keine
    // Vorbereitung beim Laden eines Spielstands und kommt ohne OnScenarioLoad aus.
    [Serializable]
    public class Tarraco : ScriptServer.IScript
    {
        private const int ZielEinwohner = 6000;
        private const int WeinZiel = 900;

        public void Run(object gameInterface)
        {
            IGameQueryInterface game = gameInterface as IGameQueryInterface;
            if (game != null)
            {
                game.SetObjective(1, "Erreiche 6000 Einwohner");
                game.SetObjective(2, "Lagere 900 Amphoren Wein");
            }
        }

        public void OnTick(IGameQueryInterface game)
        {
            if (game.GetPopulation() >= ZielEinwohner)
            {
                game.CompleteObjective(1);
            }
            if (game.GetStoredGoods("Wein") >= WeinZiel)
            {
                game.CompleteObjective(2);
            }
        }

        public void OnBeginScenario(IGameQueryInterface game)
        {
            game.ShowMessage("Tarraco", "Vom Hügel aus überblickst du Hafen und Weinberge. Mach etwas daraus.");
            game.OpenTradeRoute("Roma", "Wein");
        }
    }
}
