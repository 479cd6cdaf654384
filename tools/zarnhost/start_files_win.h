// The files named on the command line, read into the documents the host opens at start.
#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "sim/host_sim.h"

namespace zarnhost {

// Paths become absolute Windows paths and 1-based marks 0-based bookmarks. A file that cannot be
// read is left out and reported in `errors`.
// The file's bytes; false when it cannot be read (or is 1 GiB or larger).
bool ReadFileBytes(const std::wstring& path, std::string& bytes);

std::vector<sim::HostSim::StartupDocument> ReadStartFiles(const std::vector<StartFile>& files,
                                                          std::vector<std::wstring>& errors);

}  // namespace zarnhost
