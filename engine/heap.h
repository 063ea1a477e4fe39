#pragma once
// How the program's heap gives memory back. Pictures are decoded into blocks
// of tens to thousands of kilobytes that come and go as screens open and
// close; left to itself the C library keeps such freed space in the heap
// after the first large block is freed, and the program stays as large as it
// ever was.

namespace qe {

// Every block from this size up is taken from the system on its own and given
// back the moment it is freed. Once, before anything is loaded.
void returnLargeBlocksWhenFreed();

}  // namespace qe
