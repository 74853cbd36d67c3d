// Flushes to the disk that fail on demand, for tests of what a write does when the disk does not take it.
#pragma once

namespace surface::testing {

// From now on every fdatasync of this program fails with `error` (EIO, as when the disk gave up);
// 0 lets them through to the system again. Only a test program that links this helper is affected.
void fail_data_syncs(int error);

// How many times this program has asked for its data to be flushed, failed or not.
int data_syncs_asked();

}  // namespace surface::testing
