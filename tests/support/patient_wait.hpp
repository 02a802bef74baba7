// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace support {

// How long a test waits for something that must come: a window to open, a process to end, a
// file to appear. Far more than any healthy run needs, even on a machine loaded many times over,
// so that a wait that runs out means the awaited thing never came. The tests' CTest timeouts are
// longer still, so such a test fails with its message rather than being killed.
inline constexpr int patientWaitMs = 120'000;

// A test that runs a test program of its own waits this long for it to end: that program's
// waits may each take the patient limit.
inline constexpr int childTestWaitMs = 4 * patientWaitMs;

} // namespace support
