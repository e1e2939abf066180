using System;
using ScriptServer;

namespace Scripts
{
    // Eigenes Szenario: Gallische Küste
    // Ein Fischerdorf an der Mündung, das zur Stadt werden will.
    // Mit einem einfachen Texteditor geschrieben, daher nur LF als Zeilenende.
    [Serializable]
    public class GallischeKueste : ScriptServer.IScript
    {
        int fischZiel = 500;
        bool fertig;

        public void Run(object gameInterface)
        {
            IGameQueryInterface game = (IGameQueryInterface)gameInterface;
            game.SetObjective(1, "Lagere 500 Körbe Fisch");
        }

        public void OnTick(IGameQueryInterface game)
        {
            if (!fertig && game.GetStoredGoods("Fisch") >= fischZiel)
            {
                fertig = true;
                game.CompleteObjective(1);
                game.WinScenario();
            }
        }

        public void OnBeginScenario(IGameQueryInterface game)
        {
            game.ShowMessage("Gallien", "Salz, Wind und Fisch. Mehr braucht es nicht.");
        }

        public void OnScenarioLoad(IGameQueryInterface game)
        {
        }
    }
}