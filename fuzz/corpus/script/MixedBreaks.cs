using System;

public class S
{
    IGameInterface game;
    public void Run(object gameInterface)
    {
    }
    public void OnTick(IGameQueryInterface q)
    {
    }
    public void OnBeginScenario(IGameQueryInterface q)    {
    }
    public void OnScenarioLoad(IGameQueryInterface q)
    {
        // Größe
    }
}