// The suite's program has no code of its own: main is the parallel-mode runtime's, and every
// module (ROVAZ_Idade, its connection handler, the emulations, codecs and platform layers) comes
// from its own library and registers itself with the runtime when the program loads. The main
// controller runs the control part of ROVAZ_Idade, or the test cases a configuration names.
