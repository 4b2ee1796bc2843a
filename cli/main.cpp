#include <string>
#include <vector>

#include "cli/harvest_command.h"

int main(int argc, char** argv) {
  return tamberlin::cli::harvestMain(std::vector<std::string>(argv + 1, argv + argc));
}
