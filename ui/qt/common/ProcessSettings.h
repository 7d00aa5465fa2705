#pragma once

// The window program's settings of its own process, made once at the start of main before any
// thread is started; the programs that drive the window in-process (its soak) make them too.
//
// - SIGPIPE is ignored: a file saved into a pipe or FIFO whose reader has gone fails with EPIPE,
//   which the save reports in its failure box, instead of ending the window and the work it shows.
//   The command-line program keeps the default, ending with 141 like any filter in a pipeline.
// - Blocks from 256 KiB up get mappings of their own, given back when freed. The run, the
//   analysis and the degree sweep make buffers of several megabytes on worker threads, each of
//   which allocates from an arena of its own; glibc raises this threshold by itself up to 32 MiB
//   once a large block is freed, and from then on those buffers were carved out of the threads'
//   arenas, whose tops keep up to twice that free (malloc_trim does not reach them). About forty
//   arenas grew the window from 39 MB to 540 MB in ten minutes of random use with 40 MB in use.
//   The price: a buffer is mapped afresh each time, a page fault on each new page, which made the
//   analysis' figures and the sweep on all threads 1.2 to 1.5 times slower (Diagnostics at
//   N = 500 22 -> 26 ms, the sweep to 500 77 -> 102 ms), the window's own share of the heaviest
//   Start 1.4 times (9 -> 12 ms) and that Start as a whole about 1.1 times; on one thread the
//   figures stayed within the machine's noise. One arena for all threads (M_ARENA_MAX = 1) kept
//   glibc's thresholds but made the figures on all threads 2 to 8 times slower by contention. A
//   fixed 32 MiB threshold with an 8 MiB trim threshold cost almost nothing but let the threads'
//   arenas keep 8 MiB each: 150 MB after five minutes and still rising. Buffers that the
//   computations keep and reuse would need none of these.
void UseWindowProcessSettings();
