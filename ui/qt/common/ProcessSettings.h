#pragma once

// The window program's settings of its own process, made once at the start of main before any
// thread is started; the programs that drive the window in-process (its soak) make them too.
//
// - SIGPIPE is ignored: a file saved into a pipe or FIFO whose reader has gone fails with EPIPE,
//   which the save reports in its failure box, instead of ending the window and the work it shows.
//   The command-line program keeps the default, ending with 141 like any filter in a pipeline.
// - The C library allocates from one arena for all threads. The run, the analysis and the degree
//   sweep make buffers of several megabytes on worker threads (new ones for every computation,
//   and Qt's pool for the sweep), and glibc gives each thread an arena of its own. It raises its
//   threshold for blocks of their own mapping up to 32 MiB once a large block is freed, so from
//   then on those buffers are carved out of the arenas, and a thread's arena gives memory back
//   only once more than twice that lies free at its top (malloc_trim does not reach it): about
//   forty arenas each kept tens of megabytes, and the window grew from 39 MB to 540 MB in ten
//   minutes of random use with 40 MB in use. With one arena what is freed is reused by the next
//   computation on whichever thread. A fixed, lower mapping threshold kept the window flat too
//   but mapped every buffer afresh and made the analysis and the sweep up to 1.5 times slower
//   (a page fault on each new page).
void UseWindowProcessSettings();
