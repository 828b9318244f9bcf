# What the largest unit of each target takes to compile, in MB: the peak the compile launcher
# recorded (cmake/memory_budget.sh, gcc at RelWithDebInfo; for the fuzz target, clang with its
# sanitizers), with some room (up to the 2 GB limit). Every other unit needs at most 1 GB (the
# launcher's default). The test compile_memory_peaks fails when a unit takes more than its line
# here says, or more than 2 GB: measure it again and change its line, or split the unit.
set(zuvoz_measured_compile_memory
  # target                 MB    largest unit measured
  pfcp_types_unit1           1600  # 1.41 GB: a sixteenth of PFCP's types; the header alone 0.9 GB
  rovaz_idade                2048  # 1.93 GB: the test module sees every protocol's header (1.6 GB before a line of its own)
  pfcp_raw_writer_test       2000  # 1.80 GB
  rovaz_idade_test           1950  # 1.78 GB: the same headers
  connhdlr                   1900  # 1.72 GB: the same headers
  pfcp_ies_66_131_test       1850  # 1.67 GB
  harness_tests              1900  # 1.69 GB: the same headers
  decoder_robustness_test    1650  # 1.51 GB: PFCP's entry points, in four units
  ranap_pdu_descriptions     1250  # 1.11 GB (clang's instrumented unit): the PDU's PER coding of every message, inlined
  pfcp_ies_28_65_test        1600  # 1.44 GB
  codec_compare              1650  # 1.48 GB
  ranap_pdu_contents         1250  # 1.10 GB (clang's instrumented unit)
  decoders_fuzz              1450  # 1.33 GB: the entry points of whole protocols, instrumented; PFCP's in four units
  pfcp_robustness_test       1450  # 1.31 GB
  pfcp_session_test          1450  # 1.29 GB
  rua_emulation_test         1400  # 1.25 GB
  hnbap_pdu_contents         1200  # 1.03 GB
  rua_emulation              1350  # 1.23 GB
  hnbap_pdu_descriptions     1200  # 1.06 GB: the same for HNBAP
  pfcp_grouped_test          1350  # 1.22 GB
  rua_emulation_tests        1350  # 1.22 GB
  pfcp_wireshark_test        1350  # 1.20 GB
  pfcp_templates_test        1300  # 1.15 GB
  pfcp_types_unit2           1000  # 0.88 GB
  module_headers_test        1200  # 1.10 GB
  pfcp_emulation_test        1150  # 1.03 GB
  pfcp_ies_test              1150  # 1.03 GB
  ranap_ies                  1000  # 0.86 GB
  pfcp_emulation             1150  # 1.03 GB
  pfcp_message_test          1100  # 1.00 GB
  hnbap_ies                   900  # 0.76 GB
  rab_assignment_test        1200  # 1.07 GB
  pfcp_emulation_tests       1100  # 0.97 GB
  pfcp_cp_messages_test      1100  # 0.97 GB
)
list(LENGTH zuvoz_measured_compile_memory n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET zuvoz_measured_compile_memory ${i} target)
  list(GET zuvoz_measured_compile_memory ${j} mb)
  if(TARGET ${target})
    zuvoz_compile_memory(${mb} ${target})
  endif()
endforeach()
