class S
public void Run(object gameInterface)
void OnTick(IGameQueryInterfacebject gameInterface)
void OnTick(IGameQueryInterface
{ void OnBeginScenario(IGameQueryInterface
//
//
//
{ void OnBeginScenario(IGameQueryInterface
//
//
//
//
//
{
void OnScenarioLoad(IGameQueryInterface
{