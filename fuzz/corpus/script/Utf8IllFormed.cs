public void Run(object gameInterface)
í €À¯ô€€â‚
ğŸ›
