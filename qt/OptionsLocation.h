#pragma once

#include <QString>

#include "calibration/OptionsFile.h"

namespace zw {

// Where "options.dat" lives: beside the program when its folder is writable (a portable
// install keeps its calibration with it), otherwise in the user's configuration folder of
// the program, so a calibration made under a read-only installation is not lost at exit.
// The program and the command-line tool share this rule; both read where they write.
QString OptionsFilePath(const QString& programDir);

// The per-user folder used when the program's folder is not writable: the program's
// application configuration folder. Named after the window program (not the running
// executable), so that zeilwerk-cli finds the file the window wrote.
QString OptionsConfigDir();

// Reads the calibration at `path`; as ReadOptionsFile, with a file name in any script.
OptionsFileResult LoadOptionsFile(const QString& path);

// Writes the 32 bytes to `path` as WriteOptionsFile does: every write and the flush to disk are
// checked before a temporary file beside it replaces the old file, so a failure (a full disk
// too) leaves the previous file byte for byte. The folder is created if needed.
Result<void, OptionsFileError> SaveOptionsFile(const QString& path,
                                               const TCalibration& calibration);

}  // namespace zw
