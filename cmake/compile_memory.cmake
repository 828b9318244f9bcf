# What the largest unit of each target takes to compile, in MB: the peak the compile launcher
# recorded (cmake/memory_budget.sh, gcc at RelWithDebInfo; for the fuzz target, clang with its
# sanitizers), with about a tenth more as room. Every other unit needs at most 1 GB (the
# launcher's default). The test compile_memory_peaks fails when a unit takes more than its line
# here says, or more than 2 GB: measure it again and change its line, or split the unit.
set(zuvoz_measured_compile_memory
  # target                  MB   measured peak
  decoder_robustness_test   2048  # 1.4 GB: the PFCP entry points, in four units
  decoders_fuzz             2048  # 1.3 GB: the RANAP messages' entry points, instrumented
  rovaz_idade               2048  # 1.9 GB: the test module sees every protocol's header
  rovaz_idade_test          2048  # 1.9 GB
  harness_tests             2048  # 1.8 GB
  connhdlr                  2048  # 1.8 GB
  pfcp_types_unit1          2048  # 1.9 GB: a sixteenth of PFCP's types, the header 0.9 GB
  pfcp_raw_writer_test      2048  # 1.85 GB
  pfcp_ies_66_131_test      1900  # 1.7 GB
  pfcp_ies_28_65_test       1600  # 1.45 GB
  codec_compare             1600  # 1.4 GB
  pfcp_robustness_test      1500  # 1.33 GB
  pfcp_session_test         1500  # 1.31 GB
  rua_emulation_test        1400  # 1.27 GB
  rua_emulation             1400  # 1.23 GB
  rua_emulation_tests       1400  # 1.21 GB
  pfcp_wireshark_test       1400  # 1.23 GB
  pfcp_grouped_test         1400  # 1.23 GB
  ranap_pdu_contents        1400  # 1.23 GB
  hnbap_pdu_contents        1400  # 1.21 GB
  pfcp_templates_test       1400  # 1.18 GB
  pfcp_types_unit2          1250  # 1.12 GB
  module_headers_test       1250  # 1.11 GB
  pfcp_ies_test             1200  # 1.05 GB
  pfcp_emulation            1200  # 1.0 GB
  pfcp_emulation_test       1200  # 1.0 GB
  pfcp_message_test         1200  # 1.0 GB
  hnbap_ies                 1100  # 0.95 GB
  ranap_ies                 1100  # 0.95 GB
  rab_assignment_test       1100  # 0.94 GB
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
