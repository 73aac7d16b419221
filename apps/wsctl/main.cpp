// wsctl: a command-line tool over workspace documents.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: wsctl version\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string cmd = argv[1];
  if (cmd == "version") {
    std::printf("wsctl 2.0.0\n");
    return 0;
  }
  return Usage();
}
