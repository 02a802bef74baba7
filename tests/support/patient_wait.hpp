// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace support {

// How long a test waits for something that must come: a window to open, a process to end, a
// file to appear. Far more than any healthy run needs, even on a machine loaded six times over,
// where the Design window's spread has been seen to take over two minutes, so that a wait that
// runs out means the awaited thing never came. The tests' CTest timeouts are longer still, so
// that such a test fails with its own message rather than being ended.
inline constexpr int patientWaitMs = 600'000;

// A test that runs a test program of its own waits this long for it to end, since that
// program may wait up to the patient limit itself.
inline constexpr int childTestWaitMs = 2 * patientWaitMs;

} // namespace support
