#pragma once
// How much heap the test process holds, for tests that bound what a picture costs.
#include <cstdint>

// Bytes the process holds on its heap now (glibc, or the sanitizer's count).
int64_t HeapBytesInUse();
