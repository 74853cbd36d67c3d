// The bulk counts' path, which only tests ever change.
#include "surface/bulk_path.h"

namespace surface {

namespace {

BulkPath chosen = BulkPath::Best;

}  // namespace

void set_bulk_path(BulkPath path) { chosen = path; }

BulkPath chosen_bulk_path() { return chosen; }

bool processor_has(BulkPath path) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                             __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") &&
                             __builtin_cpu_supports("lzcnt");
    static const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                               __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
                               __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vpopcntdq");
    if (path == BulkPath::Avx2) return avx2;
    if (path == BulkPath::Avx512) return avx512;
#else
    if (path == BulkPath::Avx2 || path == BulkPath::Avx512) return false;
#endif
    return true;
}

}  // namespace surface
