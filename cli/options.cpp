/*
 * Turns the argument list into filled Options or one usage error. Parser walks the arguments once
 * and finds the kOptions row of an option; the row's handler stores the value or answers an error
 * text, and the first such text ends the walk. parseCommandLine then judges what only the whole
 * line shows: whether there is anything to scan, or whether a merge got lists and no scan option.
 */
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "core/scan_entry.h"

namespace tamberlin::cli {
namespace {

// Each handler stores its value and answers a usage error, or "" when it took it.
using Handler = std::string (*)(Options&, const std::string& value);

// longName views a string literal, so the copies apply() keeps in Options::named stay valid after
// parsing. handler is a plain function pointer, so a lambda in the table cannot capture.
struct OptionSpec {
  std::string_view longName;
  char shortName;  // 0 when the option has none
  bool takesValue;
  Handler handler;
};

struct Choice {
  std::string_view word;
  const char* value;
};

std::string quoted(std::string_view text) {
  std::string result(1, '\'');
  result.append(text);
  result.push_back('\'');
  return result;
}

// The preference value behind a word of a choice option, or nullptr.
template <std::size_t N>
const char* choose(const std::array<Choice, N>& choices, const std::string& word) {
  for (const Choice& choice : choices) {
    if (choice.word == word) return choice.value;
  }
  return nullptr;
}

std::string invalidChoice(std::string_view option, const std::string& word,
                          std::string_view expected) {
  return "invalid " + std::string(option) + " " + quoted(word) + " (" + std::string(expected) + ")";
}

std::string takeListmax(Options& o, const std::string& value) {
  // The cap drops exactly that many entries per overflow file, so it must be at least 1;
  // it stays within the 32-bit integer the engine reads it as.
  std::int32_t number = 0;
  const char* end = value.data() + value.size();
  bool digitsOnly = !value.empty() && std::all_of(value.begin(), value.end(),
                                                  [](char c) { return c >= '0' && c <= '9'; });
  auto [stop, error] = std::from_chars(value.data(), end, number);
  // For "2147483648" from_chars reports out of range and leaves number at 0; "12x" fails the digit
  // test, and "0" is caught only by the last test.
  if (!digitsOnly || error != std::errc() || stop != end || number < 1) {
    return "invalid --listmax " + quoted(value) + " (a whole number from 1 to " +
           std::to_string(std::numeric_limits<std::int32_t>::max()) + ")";
  }
  // Written back from the number, so "007" is stored as "7".
  o.listmax = std::to_string(number);
  return {};
}

std::string takeFormat(Options& o, const std::string& value) {
  if (value == "text") {
    o.format = OutputFormat::Text;
  } else if (value == "html") {
    o.format = OutputFormat::Html;
  } else {
    return "invalid --format " + quoted(value) + " (text or html)";
  }
  return {};
}

std::string takeDelimiter(Options& o, const std::string& value) {
  static constexpr std::array<Choice, 4> kDelimiters{
      {{"none", "0"}, {";", "1"}, {":", "2"}, {",", "3"}}};
  const char* chosen = choose(kDelimiters, value);
  if (chosen == nullptr) return invalidChoice("--delimiter", value, "none, ';', ':' or ','");
  o.delimiterValue = chosen;
  return {};
}

std::string takeQuote(Options& o, const std::string& value) {
  static constexpr std::array<Choice, 3> kQuotes{{{"none", "0"}, {"double", "1"}, {"single", "2"}}};
  const char* chosen = choose(kQuotes, value);
  if (chosen == nullptr) return invalidChoice("--quote", value, "none, double or single");
  o.quoteValue = chosen;
  return {};
}

std::string takeForms(Options& o, const std::string& value) {
  if (value == "classic") {
    o.forms = AddressForms::Classic;
  } else if (value == "modern") {
    o.forms = AddressForms::Modern;
  } else {
    return "invalid --forms " + quoted(value) + " (classic or modern)";
  }
  return {};
}

// The array size must equal the number of rows: a larger one compiles but adds blank rows with an
// empty name and a null handler, which the lookups would also search.
constexpr std::array<OptionSpec, 17> kOptions{{
    {"add", 'a', true,
     [](Options& o, const std::string& v) {
       o.entries.push_back(makeAddEntry(v));
       return std::string();
     }},
    {"remove", 'r', true,
     [](Options& o, const std::string& v) {
       o.entries.push_back(makeRemoveEntry(v));
       return std::string();
     }},
    {"files0-from", 0, true,
     [](Options& o, const std::string& v) {
       // The entries so far mark the list's place: in "a --files0-from l b" the position is 1,
       // between a and b.
       o.pathLists.push_back({v, o.entries.size()});
       return std::string();
     }},
    {"recursive", 'R', false,
     [](Options& o, const std::string&) {
       o.recursive = true;
       return std::string();
     }},
    {"decompress", 'z', false,
     [](Options& o, const std::string&) {
       o.decompress = true;
       return std::string();
     }},
    {"list", 0, true,
     [](Options& o, const std::string& v) {
       o.listFile = v;
       return std::string();
     }},
    {"listmax", 0, true, takeListmax},
    {"overflow-dir", 0, true,
     [](Options& o, const std::string& v) {
       o.overflowDir = v;
       return std::string();
     }},
    {"forms", 0, true, takeForms},
    {"format", 0, true, takeFormat},
    {"delimiter", 0, true, takeDelimiter},
    {"quote", 0, true, takeQuote},
    {"output", 'o', true,
     [](Options& o, const std::string& v) {
       o.outputFile = v;
       return std::string();
     }},
    {"quiet", 'q', false,
     [](Options& o, const std::string&) {
       o.quiet = true;
       return std::string();
     }},
    {"help", 0, false,
     [](Options& o, const std::string&) {
       o.help = true;
       return std::string();
     }},
    {"version", 0, false,
     [](Options& o, const std::string&) {
       o.version = true;
       return std::string();
     }},
    {"merge", 0, false,
     [](Options& o, const std::string&) {
       o.merge = true;
       return std::string();
     }},
}};

// The options that shape a scan, which a merge of finished lists has none of.
constexpr std::array<std::string_view, 5> kScanOnly{"remove", "list", "listmax", "overflow-dir",
                                                    "files0-from"};

// Goes by the names given, not the values: listmax and overflowDir have defaults, so their values
// cannot tell whether the option was used. The first offending option on the command line is the
// one reported.
std::string mergeUsageError(const Options& o) {
  for (const std::string_view name : o.named) {
    if (std::find(kScanOnly.begin(), kScanOnly.end(), name) != kScanOnly.end()) {
      return "option " + quoted("--" + std::string(name)) + " does not go with --merge";
    }
  }
  return o.entries.empty() ? "no list to merge" : "";
}

// Only the full name matches; an abbreviation such as "--rec" finds nothing. The pointer leads
// into the constant table, so it stays valid.
const OptionSpec* findLong(std::string_view name) {
  auto it = std::find_if(kOptions.begin(), kOptions.end(),
                         [&](const OptionSpec& s) { return s.longName == name; });
  return it == kOptions.end() ? nullptr : &*it;
}

// The name must not be 0, which would match the first row without a short name. run() sends a lone
// "-" to the paths, so takeShort() has a second character to pass.
const OptionSpec* findShort(char name) {
  auto it = std::find_if(kOptions.begin(), kOptions.end(),
                         [&](const OptionSpec& s) { return s.shortName == name; });
  return it == kOptions.end() ? nullptr : &*it;
}

// Holds the arguments by reference, so they must outlive it, and run() moves the result out, so a
// parser serves for one run.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  ParsedCommandLine run() {
    bool pathsOnly = false;
    for (next_ = 0; next_ < args_.size() && !done();) {
      const std::string& arg = args_[next_++];
      // A lone "-" and an empty argument count as paths. pathsOnly is tested first, so a second
      // "--" is a path too; the first must be recognised before the "--" prefix test, or
      // takeLong() would reject it as an option without a name.
      if (pathsOnly || arg == "-" || arg.empty() || arg[0] != '-') {
        result_.options.entries.push_back(makeAddEntry(arg));
      } else if (arg == "--") {
        pathsOnly = true;
      } else if (arg.starts_with("--")) {
        takeLong(arg);
      } else {
        takeShort(arg);
      }
    }
    return std::move(result_);
  }

 private:
  // Asked before each argument, so "--help --bogus" shows the help while "--bogus --help" is a
  // usage error.
  bool done() const {
    return !result_.usageError.empty() || result_.options.help || result_.options.version;
  }

  void takeLong(const std::string& arg) {
    std::size_t equals = arg.find('=');
    // Splits at the first '=': in "--list=a=b" it stands at 6, so the name is the 4 characters
    // "list" and the value "a=b".
    std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const OptionSpec* known = findLong(name);
    if (known == nullptr) {
      fail("unrecognized option " + quoted(arg));
    } else if (equals != std::string::npos) {
      if (known->takesValue) {
        apply(*known, arg.substr(equals + 1));
      } else {
        fail("option " + quoted("--" + name) + " doesn't allow an argument");
      }
    } else {
      takeValue(*known, "--" + name);
    }
  }

  void takeShort(const std::string& arg) {
    const OptionSpec* known = findShort(arg[1]);
    // Short flags cannot be bundled: "-qz" is unrecognized. Text after an option that takes a
    // value is the value, so "-oout.txt" names out.txt.
    if (known == nullptr || (!known->takesValue && arg.size() > 2)) {
      fail("unrecognized option " + quoted(arg));
    } else if (arg.size() > 2) {
      apply(*known, arg.substr(2));
    } else {
      takeValue(*known, arg);
    }
  }

  // The option's value is the next argument, whatever it looks like.
  void takeValue(const OptionSpec& known, const std::string& shownAs) {
    if (!known.takesValue) {
      apply(known, {});
    } else if (next_ < args_.size()) {
      // Moving next_ on keeps run() from reading the value as an argument of its own: "-o --quiet"
      // names a file "--quiet" and does not set quiet.
      apply(known, args_[next_++]);
    } else {
      fail("option " + quoted(shownAs) + " requires an argument");
    }
  }

  // The handler's answer goes to fail() even on success: an empty text leaves usageError empty,
  // and parsing goes on. The table's name is recorded, so "-r" appears in named as "remove".
  void apply(const OptionSpec& known, const std::string& value) {
    result_.options.named.push_back(known.longName);
    fail(known.handler(result_.options, value));
  }

  void fail(std::string error) {
    if (result_.usageError.empty()) result_.usageError = std::move(error);
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  ParsedCommandLine result_;
};

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed = Parser(args).run();
  const Options& o = parsed.options;
  // Without this return, a bare "--help" would be refused for having no file to scan.
  if (!parsed.usageError.empty() || o.help || o.version) return parsed;
  if (o.merge) {
    parsed.usageError = mergeUsageError(o);
  } else if (o.entries.empty() && o.pathLists.empty()) {
    parsed.usageError = "no file to scan";
  }
  return parsed;
}

}  // namespace tamberlin::cli
