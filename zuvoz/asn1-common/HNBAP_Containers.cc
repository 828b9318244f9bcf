/*
 * Instantiates the shared containers body for HNBAP, handing it the namespaces, the names and the
 * two id descriptors.
 */
#include "HNBAP_Containers.hh"

#define CONT_NS HNBAP__Containers
#define CONT_MODULE "HNBAP-Containers"
#define CONT_SOURCE "HNBAP_Containers"
#define CONT_PROTOCOL "HNBAP"
#define CONT_IES_ID_DESCR HNBAP__PROTOCOL__IES_id_descr_
#define CONT_EXTENSION_ID_DESCR HNBAP__PROTOCOL__EXTENSION_id_descr_
#define CDT_NS HNBAP__CommonDataTypes
#include "containers_module.inc"
