class S
void OnTick(IGameQueryInterface
public void Run(object gameInterface)
//
//
//
//
//
//
//
//
{
void OnBeginScenario(IGameQueryInterface
{
void OnScenarioLoad(IGameQueryInterface
{