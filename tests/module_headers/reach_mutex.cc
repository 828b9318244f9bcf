// Mutex declares its signatures, port, component ports, functions and module object.
#include "platform/Mutex/Mutex.hh"

#include "module_reach.hh"

ModuleReach reach_mutex() { return {"Mutex", &Mutex::module_object, nullptr, nullptr, nullptr, nullptr}; }
