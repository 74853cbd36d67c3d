// Which instruction set the bulk line counts use: the best the processor has, or one a test chooses.
#pragma once

namespace surface {

// AVX-512 (eight 64-byte blocks at once), AVX2, or the plain code any processor has. Only tests
// choose; a path the processor or the rule cannot take gives the next one down, and every path
// gives the same counts.
enum class BulkPath { Best, Avx512, Avx2, Plain };

void set_bulk_path(BulkPath path);
BulkPath chosen_bulk_path();

// Whether this processor has every instruction the path's code uses (Best and Plain: always).
bool processor_has(BulkPath path);

// Chooses a path for as long as it lives, then puts the best one back.
struct ScopedBulkPath {
    explicit ScopedBulkPath(BulkPath path) { set_bulk_path(path); }
    ~ScopedBulkPath() { set_bulk_path(BulkPath::Best); }
    ScopedBulkPath(const ScopedBulkPath&) = delete;
    ScopedBulkPath& operator=(const ScopedBulkPath&) = delete;
};

}  // namespace surface
