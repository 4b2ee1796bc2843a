// Writes sorted address lists, as tamberlin-harvest writes them, for the merge
// benchmark:
//   make_sorted_lists DIR ADDRESSES LISTS
// writes DIR/list1.txt ... DIR/listLISTS.txt holding ADDRESSES distinct
// addresses between them, dealt out in turn so that every merge step changes
// list; every fiftieth address is in the next list too. The number in each
// address has a fixed width right after a prefix they all share, so number
// order is the lists' order in every locale that sorts digits 0 to 9.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::uint64_t kTwiceEvery = 50;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s DIR ADDRESSES LISTS\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const std::uint64_t addresses = std::strtoull(argv[2], nullptr, 10);
  const std::uint64_t count = std::strtoull(argv[3], nullptr, 10);
  if (count == 0) return 2;
  std::vector<File> lists;
  for (std::uint64_t i = 1; i <= count; ++i) {
    const std::string path = dir + "/list" + std::to_string(i) + ".txt";
    lists.emplace_back(std::fopen(path.c_str(), "wb"));
    if (!lists.back()) {
      std::perror(path.c_str());
      return 1;
    }
    std::setvbuf(lists.back().get(), nullptr, _IOFBF, 1 << 20);
  }
  char line[128];
  for (std::uint64_t n = 0; n < addresses; ++n) {
    const int length =
        std::snprintf(line, sizeof line, "http://www.site%010llu.example.com/dir%llu/page.html\r\n",
                      static_cast<unsigned long long>(n), static_cast<unsigned long long>(n % 89));
    std::fwrite(line, 1, static_cast<std::size_t>(length), lists[n % count].get());
    if (n % kTwiceEvery == 0 && count > 1) {
      std::fwrite(line, 1, static_cast<std::size_t>(length), lists[(n + 1) % count].get());
    }
  }
  for (File& list : lists) {
    if (std::fflush(list.get()) != 0) {
      std::perror("write");
      return 1;
    }
  }
  return 0;
}
