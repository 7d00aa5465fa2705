#pragma once

// The window program's settings of its own process, made once at the start of main before any
// thread is started; the programs that drive the window in-process (its soak) make them too.
//
// SIGPIPE is ignored: a file saved into a pipe or FIFO whose reader has gone fails with EPIPE,
// which the save reports in its failure box, instead of ending the window and the work it shows.
// The command-line program keeps the default, ending with 141 like any filter in a pipeline.
void UseWindowProcessSettings();
