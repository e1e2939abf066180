using System;
using ScriptServer;

namespace Scripts
{
    // Gemeinsame Hilfen der Szenarioskripte. Ein Skript legt sich ein Toolset an
    // und übergibt ihm die Spielschnittstelle, bevor es die Hilfen benutzt.
    [Serializable]
    public class Toolset
    {
        private IGameQueryInterface m_Game;

        public void Init(IGameQueryInterface game)
        {
            m_Game = game;
        }

        public bool IsReady
        {
            get { return m_Game != null; }
        }

        public void Message(string title, string text)
        {
            if (m_Game != null)
            {
                m_Game.ShowMessage(title, text);
            }
        }

        public bool YearsPassed(int startYear, int years)
        {
            return m_Game != null && m_Game.GetYear() - startYear >= years;
        }
    }
}
