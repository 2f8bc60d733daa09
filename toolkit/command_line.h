// The arguments of a Windows GUI program, as main would receive them. Windows starts such a
// program at WinMain with the command line as one string in the local code page; this splits
// it as the C runtime splits a console program's and gives each argument in UTF-8, the
// toolkit's encoding. Windows only.
//
//   #ifdef _WIN32
//   extern "C" int __stdcall WinMain(struct HINSTANCE__*, struct HINSTANCE__*, char*, int) {
//       tk::CommandLine arguments;
//       return Run(arguments.argc(), arguments.argv());
//   }
//   #endif
#pragma once

#include <string>
#include <vector>

namespace tk {

class CommandLine {
  public:
    CommandLine();
    int argc() const { return static_cast<int>(strings_.size()); }
    // Null-terminated, as main's; valid while this object lives.
    char** argv() { return pointers_.data(); }

  private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

}  // namespace tk
