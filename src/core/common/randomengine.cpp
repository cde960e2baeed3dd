#include "core/common/randomengine.h"

RandomEngine::RandomEngine()
{
    std::random_device device;
    seed((std::uint64_t(device()) << 32) ^ device());
}

RandomEngine::RandomEngine(std::uint64_t s)
{
    seed(s);
}

void RandomEngine::seed(std::uint64_t s)
{
    m_engine.seed(s);
}
