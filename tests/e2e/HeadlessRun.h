// Runs the game binary headless on a script in a fresh temporary folder (its data folder too), and
// reads back what it wrote: exit status, error output, dumps.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/TestFiles.h"

namespace e2e {

// How the binary is started: which one, from which folder, and whether it is told where its assets are.
struct Launch {
  std::string binary = HURUF_BINARY_DIR "/huruf";
  std::string workingFolder;  // empty: the run's folder
  // False: neither --assets nor HURUF_ASSETS, so the binary has to find its assets on its own.
  bool givenAssets = true;
};

class HeadlessRun {
 public:
  HeadlessRun() {
    folder_ = std::filesystem::temp_directory_path() /
              ("huruf-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~HeadlessRun() { std::filesystem::remove_all(folder_); }
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // A file in the run's folder.
  std::string file(const std::string& name) const { return (folder_ / name).string(); }

  // Plays the script; extra options go after the standard ones. Returns the exit status.
  int play(const std::string& script, const std::string& extraOptions = "", const Launch& launch = {}) {
    std::ofstream(file("script.txt")) << script;
    auto quoted = [](const std::string& path) { return "'" + path + "'"; };
    const std::string workingFolder = launch.workingFolder.empty() ? folder_.string() : launch.workingFolder;
    std::string command = "cd " + quoted(workingFolder) + " && ";
    if (!launch.givenAssets) command += "env -u HURUF_ASSETS ";
    command += quoted(launch.binary) + " --headless --script " + quoted(file("script.txt")) + " --data-dir " +
               quoted(file("data")) + " --seed 7 ";
    if (launch.givenAssets) command += "--assets " + quoted(HURUF_SOURCE_DIR "/assets") + " ";
    command += extraOptions + " > " + quoted(file("out.txt")) + " 2> " + quoted(file("err.txt"));
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string read(const std::string& name) const { return testfiles::readFile(file(name)); }
  std::string errors() const { return read("err.txt"); }
  // The error output line by line.
  std::vector<std::string> errorLines() const {
    std::vector<std::string> lines;
    std::istringstream in(errors());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  engine::Json dump(const std::string& name) const {
    auto parsed = engine::parseJson(read(name), name);
    return parsed ? *parsed : engine::Json();
  }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path folder_;
};

// The first object named `name` anywhere in a dump.
inline const engine::Json* findInDump(const engine::Json& node, const std::string& name) {
  if (node.is_object() && node.value("name", "") == name) return &node;
  for (const char* key : {"roots", "children"})
    if (node.is_object() && node.contains(key))
      for (const auto& child : node[key])
        if (auto* found = findInDump(child, name)) return found;
  return nullptr;
}

}  // namespace e2e
