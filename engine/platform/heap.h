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

// Hands the free pages inside the heap back to the system: the many small
// copies a closed screen leaves behind (thumbnails, texts) are freed between
// blocks still in use, where the heap cannot shrink by itself. For after a
// screen has gone; it costs a walk over the heap.
void returnFreePages();

}  // namespace qe
