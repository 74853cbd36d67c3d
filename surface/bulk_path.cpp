// The bulk counts' path, which only tests ever change.
#include "surface/bulk_path.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace surface {

namespace {

BulkPath chosen = BulkPath::Best;

#if defined(__x86_64__)
// Not every compiler's feature test knows the leading-zero count; the processor says it in the
// extended feature bits.
bool has_lzcnt() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx) != 0 && (ecx & (1u << 5)) != 0;
}
#endif

}  // namespace

void set_bulk_path(BulkPath path) { chosen = path; }

BulkPath chosen_bulk_path() { return chosen; }

bool processor_has(BulkPath path) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                             __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") && has_lzcnt();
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
