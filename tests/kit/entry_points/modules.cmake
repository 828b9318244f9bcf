# The modules whose decoder entry points the decoder robustness test and the decoder fuzz target
# check: one line per module, its unit of entry points here and the library it needs.
set(DECODER_MODULE_UNITS "")
set(DECODER_MODULE_LIBS "")
# decoder_module(<unit> <library> [<further units>...]): a module of many entry points checks the
# parts of its list in units of their own (<unit>_2_entry_points.cc ...).
macro(decoder_module unit lib)
  foreach(u ${unit} ${ARGN})
    list(APPEND DECODER_MODULE_UNITS ${CMAKE_CURRENT_LIST_DIR}/${u}_entry_points.cc)
    # The check is instantiated for every type of the module: full optimisation and debug
    # information made one such unit take minutes and gigabytes; the codecs it calls live in the
    # module libraries, built as usual.
    set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/${u}_entry_points.cc PROPERTIES COMPILE_OPTIONS "-O1;-g1")
  endforeach()
  list(APPEND DECODER_MODULE_LIBS ${lib})
endmacro()

decoder_module(HNBAP_CommonDataTypes hnbap_commondatatypes)
decoder_module(RUA_CommonDataTypes rua_commondatatypes)
decoder_module(HNBAP_IEs hnbap_ies)
decoder_module(HNBAP_PDU_Contents hnbap_pdu_contents)
decoder_module(RUA_IEs rua_ies)
decoder_module(PFCP_Types pfcp_types PFCP_Types_2 PFCP_Types_3 PFCP_Types_4)
decoder_module(HNBAP_PDU_Descriptions hnbap_pdu_descriptions)
decoder_module(RUA_PDU_Contents rua_pdu_contents)
decoder_module(RUA_PDU_Descriptions rua_pdu_descriptions)
decoder_module(RANAP_CommonDataTypes ranap_commondatatypes)
decoder_module(RANAP_IEs ranap_ies)
decoder_module(RANAP_PDU_Contents ranap_pdu_contents)
decoder_module(RANAP_PDU_Descriptions ranap_pdu_descriptions)
decoder_module(SCCP_Types sccp_types)
decoder_module(M3UA_Types m3ua_types)
