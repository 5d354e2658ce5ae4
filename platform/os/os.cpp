#include "platform/os/os.h"

namespace os {
namespace {

System* installed = nullptr;

}  // namespace

System& Sys()
{
    static System real;
    return installed != nullptr ? *installed : real;
}

ScopedSystem::ScopedSystem(System& StandIn) : previous_(installed)
{
    installed = &StandIn;
}

ScopedSystem::~ScopedSystem()
{
    installed = previous_;
}

}  // namespace os
