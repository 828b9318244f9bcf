/*
 * Instantiates the shared containers body for RUA, handing it the namespaces, the names and the
 * two id descriptors.
 */
#include "RUA_Containers.hh"

#define CONT_NS RUA__Containers
#define CONT_MODULE "RUA-Containers"
#define CONT_SOURCE "RUA_Containers"
#define CONT_PROTOCOL "RUA"
#define CONT_IES_ID_DESCR RUA__PROTOCOL__IES_id_descr_
#define CONT_EXTENSION_ID_DESCR RUA__PROTOCOL__EXTENSION_id_descr_
#define CDT_NS RUA__CommonDataTypes
#include "containers_module.inc"
