#pragma once

// Registers every benchmark under the names the result table pairs up.
void registerBenchmarks();
