// A child program for the tests of the Windows process calls. Started with the environment
// variable TALLOX_SLEEPER_EXIT set, it ends at once with that exit code; otherwise it
// sleeps for a minute, long enough for any test and short enough to leave nothing behind.
#include <chrono>
#include <cstdlib>
#include <thread>

int main()
{
    if (const char* code = std::getenv("TALLOX_SLEEPER_EXIT"))
        return std::atoi(code);
    std::this_thread::sleep_for(std::chrono::minutes(1));
    return 0;
}
