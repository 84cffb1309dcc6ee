#pragma once

/// Makes a write past the file-size limit (RLIMIT_FSIZE) fail with EFBIG, which the save
/// reports, instead of killing the process with SIGXFSZ and losing the unsaved map. Called
/// once at the start of each program.
void IgnoreFileSizeSignal();
