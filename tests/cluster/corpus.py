"""A small generated collection for the cluster tests: a few thousand files in
nested folders, sharing many addresses so that duplicates meet across shards,
with the shapes a folder walk must order and skip exactly as the harvester's."""

import os
import random

FILES = 3000
ADDRESSES = 4000
FOLDERS = 30


def address(rng, number):
    # Danish collation puts "aa" after "z", so the locale shows in the order.
    host = rng.choice(["aa", "ab", "zz", "www.", "ftp.", "mirror-"]) + f"site{number % 977}"
    scheme = rng.choice(["http://", "HTTP://", "ftp://", "https://"])
    return f"{scheme}{host}.example/{rng.choice(['', 'page', 'Index.html', 'a/b?c=1'])}{number}"


def page(rng, pool):
    words = []
    for _ in range(rng.randint(5, 120)):
        words.append(rng.choice(pool) if rng.random() < 0.4 else rng.choice(["text", "<a>", "lorem"]))
    return (" ".join(words) + "\n").encode()


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as stream:
        stream.write(content)


def make_corpus(root, seed=16):
    """Makes the collection below `root`; answers the folder to harvest."""
    rng = random.Random(seed)
    pool = [address(rng, number) for number in range(ADDRESSES)]
    top = os.path.join(root, "collection")
    for number in range(FILES):
        folder = os.path.join(top, f"f{number % FOLDERS:02d}", f"g{number % 7}")
        write(os.path.join(folder, f"page{number:05d}.html"), page(rng, pool))
    # Byte order of the full path: "a.txt" before "a/b", "B" before "a".
    write(os.path.join(top, "a.txt"), b"http://first.example/a.txt\n")
    write(os.path.join(top, "a", "b"), b"http://second.example/a/b\n")
    write(os.path.join(top, "B"), b"http://capital.example/B\n")
    write(os.path.join(top, "empty.txt"), b"")
    write(os.fsencode(os.path.join(top, "latin1-")) + b"\xe9t\xe9.txt", b"http://latin1.example/\n")
    # A big file, so that shard sizes differ.
    write(os.path.join(top, "big.txt"), b"".join(page(rng, pool) for _ in range(3000)))
    # A link to a file is read; a link to a folder is not entered (and would loop).
    os.symlink(os.path.join(top, "a.txt"), os.path.join(top, "link-to-file"))
    os.symlink(top, os.path.join(top, "f00", "link-to-top"))
    os.symlink(os.path.join(top, "missing"), os.path.join(top, "dangling"))
    return top
