#pragma once
// Which addresses a scan harvests, and how the list tells its entries apart.
// Classic: tokens that begin with "http:", "ftp:" or "@http:", lower-cased,
// kept as ISO-8859-1 bytes; two entries are the same when equal without regard
// to case. Modern: http, https, ftp, ftps and mailto addresses wherever they
// stand, queries, brackets and international characters included, kept as
// UTF-8 with only the scheme and host lower-cased; two entries are the same
// only when byte-equal.
namespace tamberlin {

enum class AddressForms { Classic, Modern };

}  // namespace tamberlin
