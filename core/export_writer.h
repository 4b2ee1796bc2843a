#pragma once
// The content of the two export files, for the window's Save commands and the
// harvester's output alike: a delimited text line per address, or the web page
// of links, every line ended by CR LF.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/address_forms.h"
#include "core/text_list_file.h"

namespace tamberlin {

enum class ExportFormat { DelimitedText, WebPage };

struct ExportStyle {
  ExportFormat format = ExportFormat::DelimitedText;
  // The Delimiter and Textid preference values. A value outside their tables
  // writes no character (see delimiterFor and quoteFor).
  std::string delimiter = "0";
  std::string quoteStyle = "0";
  // The rule the addresses were harvested by: the modern web page declares
  // UTF-8 and escapes "&" too.
  AddressForms forms = AddressForms::Classic;
};

// Whether the entry at `index` is written; an empty filter writes every entry.
using EntryFilter = std::function<bool(std::size_t index)>;
// Told once for every entry looked at, written or not.
using EntryProgress = std::function<void()>;

// Hands the export of `entries` to `out` line by line, so that a list of
// millions of entries is never held as text a second time.
void writeExport(std::span<const std::string> entries, const ExportStyle& style, ContentWriter& out,
                 const EntryFilter& wanted = {}, const EntryProgress& stepped = {});

// The same for addresses held elsewhere, such as a list's sorted views.
void writeExport(std::span<const std::string_view> addresses, const ExportStyle& style,
                 ContentWriter& out);

// Every address a source hands out, in its order: a list merged while it is
// read is exported without ever being held whole.
using AddressTaker = std::function<void(std::string_view address)>;
using AddressSource = std::function<void(const AddressTaker&)>;
void writeExport(const AddressSource& addresses, const ExportStyle& style, ContentWriter& out);

}  // namespace tamberlin
