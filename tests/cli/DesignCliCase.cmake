# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# One case of the show/convert tests: cmake -DCLI=... -DCASE=... -DDATA=... -DWORK=... -P this
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# run(<expected exit> <args>...): runs the tool; its output lands in OUT and ERR.
macro(run expected)
  execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE OUT
                  ERROR_VARIABLE ERR WORKING_DIRECTORY ${WORK})
  if(NOT rc STREQUAL "${expected}")
    message(FATAL_ERROR "zeilwerk-cli ${ARGN}: exit ${rc}, expected ${expected}\n${OUT}\n${ERR}")
  endif()
endmacro()

function(expect_same a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE differ)
  if(differ)
    file(READ ${a} ha HEX)
    file(READ ${b} hb HEX)
    message(FATAL_ERROR "${a} and ${b} differ:\n${ha}\n${hb}")
  endif()
endfunction()

function(expect_contains text part)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${part}' in:\n${text}")
  endif()
endfunction()

function(expect_json_value json expected)
  string(JSON value GET "${json}" ${ARGN})
  if(NOT value STREQUAL "${expected}")
    message(FATAL_ERROR "${ARGN}: '${value}', expected '${expected}'")
  endif()
endfunction()

# The lines the tool itself wrote to ERR (Qt may add its own, e.g. about XDG_RUNTIME_DIR).
function(tool_lines text out)
  string(REGEX MATCHALL "zeilwerk-cli [^\n]*\n" lines "${text}")
  string(REPLACE ";" "" lines "${lines}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(expect_tool_lines text expected)
  tool_lines("${text}" lines)
  if(NOT lines STREQUAL expected)
    message(FATAL_ERROR "stderr:\n${lines}\nexpected:\n${expected}")
  endif()
endfunction()

function(expect_lacks text part)
  string(FIND "${text}" "${part}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "did not expect '${part}' in:\n${text}")
  endif()
endfunction()

# KEY=VALUE ... checked in the JSON text; KEY may name a member ("Ruling.Spacing").
function(expect_json_values json)
  foreach(pair IN LISTS ARGN)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 key)
    list(GET pair 1 value)
    string(REPLACE "." ";" key "${key}")
    expect_json_value("${json}" "${value}" ${key})
  endforeach()
endfunction()

# The JSON of golden-full.zwk read from WORK.
function(golden_json out)
  file(READ ${DATA}/golden-full.json text)
  string(REPLACE "@DIR@" "${WORK}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "convert_roundtrip_full" OR CASE STREQUAL "convert_roundtrip_empty")
  string(REPLACE "convert_roundtrip_" "golden-" name ${CASE})
  file(COPY_FILE ${DATA}/${name}.zwk ${WORK}/in.zwk)
  run(0 convert in.zwk out.zwk)
  expect_same(${WORK}/in.zwk ${WORK}/out.zwk)
  file(SIZE ${WORK}/out.zwk size)
  if(name STREQUAL "golden-empty" AND NOT size EQUAL 156)
    message(FATAL_ERROR "all-empty design is ${size} bytes")
  endif()

elseif(CASE STREQUAL "convert_without_caret_v")
  # A file without the last field is saved with it, holding the horizontal spacing.
  file(COPY_FILE ${DATA}/golden-no-caret-v.zwk ${WORK}/in.zwk)
  run(0 convert in.zwk out.zwk)
  file(SIZE ${WORK}/out.zwk size)
  if(NOT size EQUAL 156)
    message(FATAL_ERROR "saved ${size} bytes, expected 156")
  endif()
  file(READ ${WORK}/out.zwk head HEX LIMIT 148)
  file(READ ${WORK}/in.zwk original HEX)
  file(READ ${WORK}/out.zwk caretH HEX OFFSET 11 LIMIT 8)
  file(READ ${WORK}/out.zwk caretV HEX OFFSET 148)
  if(NOT head STREQUAL original OR NOT caretV STREQUAL caretH)
    message(FATAL_ERROR "expected ${original} + ${caretH}, got ${head} + ${caretV}")
  endif()

elseif(CASE STREQUAL "show_golden")
  file(COPY_FILE ${DATA}/golden-full.zwk ${WORK}/in.zwk)
  run(0 show ${WORK}/in.zwk)
  golden_json(expected)
  if(NOT OUT STREQUAL expected)
    message(FATAL_ERROR "show printed:\n${OUT}\nexpected:\n${expected}")
  endif()

elseif(CASE STREQUAL "json_zwk_json")
  golden_json(json)
  file(WRITE ${WORK}/in.json "${json}")
  run(0 convert in.json mid.zwk)
  expect_same(${DATA}/golden-full.zwk ${WORK}/mid.zwk)
  run(0 convert mid.zwk out.json)
  expect_same(${WORK}/in.json ${WORK}/out.json)

elseif(CASE STREQUAL "json_missing_keys")
  # Missing keys take the New design's values; reals are limited as opening limits them.
  file(WRITE ${WORK}/in.json [[{"LineSpaceEd": 0.2, "Edit1": "x", "Font": {"Size": 20}}]])
  run(0 convert in.json out.zwk)
  run(0 show out.zwk)
  expect_json_value("${OUT}" "1.0" LineSpaceEd)
  expect_json_value("${OUT}" "x" Edit1)
  expect_json_value("${OUT}" "ptLined" PaperType)
  expect_json_value("${OUT}" "5.0" CaretSpaceVED)
  expect_json_value("${OUT}" "20" Font Size)
  expect_json_value("${OUT}" "0" Font Color)
  expect_json_value("${OUT}" "Arial" Font Name)

elseif(CASE STREQUAL "json_unknown_key")
  file(WRITE ${WORK}/in.json [[{"LineSpaceEd": 8, "Foo": 1}]])
  run(1 convert in.json out.zwk)
  expect_contains("${ERR}" "unknown key 'Foo'")
  file(WRITE ${WORK}/in.json [[{"Font": {"Style": "bold"}}]])
  run(1 convert in.json out.zwk)
  expect_contains("${ERR}" "Font.Style")
  if(EXISTS ${WORK}/out.zwk)
    message(FATAL_ERROR "out.zwk written despite the error")
  endif()

elseif(CASE STREQUAL "json_wrong_type")
  foreach(pair "LineSpaceEd|{\"LineSpaceEd\": \"9\"}" "SVerhCheck|{\"SVerhCheck\": 1}"
               "PaperType|{\"PaperType\": \"ptWavy\"}" "LineColorCombo|{\"LineColorCombo\": -1}"
               "Font.Charset|{\"Font\": {\"Charset\": 256}}" "Font|{\"Font\": 3}")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 key)
    list(GET pair 1 json)
    file(WRITE ${WORK}/in.json "${json}")
    run(1 convert in.json out.zwk)
    expect_contains("${ERR}" "'${key}'")
  endforeach()
  file(WRITE ${WORK}/in.json "{\"LineSpaceEd\": ")
  run(1 convert in.json out.zwk)
  expect_contains("${ERR}" "not valid JSON")

elseif(CASE STREQUAL "json_bad_picture_name")
  file(WRITE ${WORK}/in.json [[{"FilenameEdit1": "a|b.png"}]])
  run(1 convert in.json out.zwk)
  expect_tool_lines("${ERR}" "zeilwerk-cli convert: in.json: cannot read: the picture name 'a|b.png' is not a valid file name\n")

elseif(CASE STREQUAL "show_missing_file")
  run(1 show ${WORK}/missing.zwk)
  expect_tool_lines("${ERR}" "zeilwerk-cli show: ${WORK}/missing.zwk: cannot open: No such file or directory\n")
  run(1 show ${WORK})
  expect_tool_lines("${ERR}" "zeilwerk-cli show: ${WORK}: cannot open: Is a directory\n")

elseif(CASE STREQUAL "show_truncated_file")
  file(READ ${DATA}/golden-full.zwk hex HEX LIMIT 100)
  execute_process(COMMAND head -c 100 ${DATA}/golden-full.zwk OUTPUT_FILE ${WORK}/cut.zwk)
  set(cut "cannot read: the file ends before the design does (cut short, or not a design file)")
  run(1 show cut.zwk)
  expect_tool_lines("${ERR}" "zeilwerk-cli show: cut.zwk: ${cut}\n")
  run(1 convert cut.zwk out.zwk)
  expect_tool_lines("${ERR}" "zeilwerk-cli convert: cut.zwk: ${cut}\n")

elseif(CASE STREQUAL "convert_refused_output")
  file(COPY_FILE ${DATA}/golden-full.zwk ${WORK}/in.zwk)
  file(MAKE_DIRECTORY ${WORK}/folder.zwk)
  run(1 convert in.zwk missing/out.zwk)
  expect_contains("${ERR}" "zeilwerk-cli convert: missing/out.zwk: cannot create: ")
  run(1 convert in.zwk folder.zwk)
  expect_contains("${ERR}" "zeilwerk-cli convert: folder.zwk: cannot create: ")
  file(GLOB left ${WORK}/*)
  list(LENGTH left n)
  if(NOT n EQUAL 2)
    message(FATAL_ERROR "left behind: ${left}")
  endif()

elseif(CASE STREQUAL "json_limits")
  # Over the size limit is "too large", not "not valid JSON".
  string(REPEAT "x" 1048576 long)
  file(WRITE ${WORK}/big.json "{\"Edit1\": \"${long}\"}")
  run(1 convert big.json out.zwk)
  expect_tool_lines("${ERR}" "zeilwerk-cli convert: big.json: cannot read: too large for a design (over 1 MiB)\n")
  # A NUL in a picture name is shown, and the message goes on after it.
  file(WRITE ${WORK}/nul.json [[{"FilenameEdit1": "a\u0000b|c.png"}]])
  run(1 convert nul.json out.zwk)
  expect_contains("${ERR}" "the picture name 'a\\0b|c.png' is not a valid file name")

elseif(CASE STREQUAL "json_unicode_texts")
  # Texts with characters Windows-1252 lacks pass through a design file whole: the fields hold
  # their '?' form, the extension block behind them the texts.
  file(WRITE ${WORK}/in.json
       [[{"Edit1": "Łukasz – 5 €", "FilenameEdit1": "Łódź.png", "Font": {"Name": "Noto Sans 日本"}}]])
  run(0 convert in.json mid.zwk)
  file(READ ${WORK}/mid.zwk hex HEX)
  expect_contains("${hex}" "0c3f756b61737a209620352080")  # "?ukasz – 5 €"
  expect_contains("${hex}" "5a574b4558540001")  # the block's marker
  run(0 show mid.zwk)
  expect_json_value("${OUT}" "Łukasz – 5 €" Edit1)
  expect_json_value("${OUT}" "${WORK}/Łódź.png" FilenameEdit1)
  expect_json_value("${OUT}" "Noto Sans 日本" Font Name)
  run(0 convert mid.zwk out.json)
  run(0 convert out.json again.zwk)
  expect_same(${WORK}/mid.zwk ${WORK}/again.zwk)

elseif(CASE STREQUAL "non_utf8_folder")
  # A design in a folder whose name is not UTF-8: its completed picture names show U+FFFD.
  execute_process(COMMAND printf "d\\344ir" OUTPUT_VARIABLE dir)
  file(MAKE_DIRECTORY "${WORK}/${dir}")
  file(COPY_FILE ${DATA}/golden-full.zwk "${WORK}/${dir}/in.zwk")
  run(0 show "${dir}/in.zwk")
  expect_contains("${OUT}" "d�ir/Grün.jpg")
  run(0 convert "${dir}/in.zwk" "${dir}/out.json")
  file(READ "${WORK}/${dir}/out.json" json)
  expect_contains("${json}" "d�ir/Grün.jpg")

elseif(CASE STREQUAL "ruling_roundtrip")
  # Each ruling with every setting away from its default, as the JSON shows it ("|" between
  # the lines), and after " # " the classic fields that come nearest to it.
  set(rulings
    [["Kind": "DotGrid"|"Spacing": 4.5|"DotDiameter": 0.75 # PaperType=ptCheckered CaretSpaceHED=4.5 CaretSpaceVED=4.5]]
    [["Kind": "GraphPaper"|"Spacing": 2.5|"MajorEvery": 4|"MajorWidth": 0.33|"MajorColor": 255 # PaperType=ptCheckered CaretSpaceHED=2.5 CaretSpaceVED=2.5]]
    [["Kind": "School"|"Ascender": 4.0|"XHeight": 3.5|"Descender": 4.0|"Gap": 6.5|"AscenderLine": false|"MeanLine": true|"BaseLine": true|"DescenderLine": false|"Band": false|"BandColor": 16777215 # PaperType=ptLined LineSpaceEd=18.0]]
    [["Kind": "Seyes"|"Square": 8.5|"ThinWidth": 0.1|"ThinColor": 2147483663 # PaperType=ptCheckered CaretSpaceHED=8.5 CaretSpaceVED=8.5]]
    [["Kind": "MusicStaves"|"LineSpacing": 2.25|"StaffGap": 10.0 # PaperType=ptLined LineSpaceEd=2.25]]
    [["Kind": "Isometric"|"Side": 6.35|"Dots": true|"DotDiameter": 2.0 # PaperType=ptLined LineSpaceEd=5.5]])
  foreach(row IN LISTS rulings)
    string(REPLACE " # " ";" row "${row}")
    list(GET row 0 settings)
    list(GET row 1 classic)
    string(REPLACE " " ";" classic "${classic}")
    string(REGEX MATCH "\"Kind\": \"([A-Za-z]+)\"" unused "${settings}")
    set(kind ${CMAKE_MATCH_1})
    string(REPLACE "|" ",\n    " settings "${settings}")
    set(block "  \"Ruling\": {\n    ${settings}\n  }\n}\n")
    file(WRITE ${WORK}/${kind}.json "{\n${block}")
    run(0 convert ${kind}.json ${kind}.zwk)
    run(0 convert ${kind}.zwk ${kind}-out.json)
    file(READ ${WORK}/${kind}-out.json json)
    # The ruling comes back whole, in table order, as the last key.
    string(LENGTH "${json}" length)
    string(LENGTH "${block}" blockLength)
    math(EXPR tail "${length} - ${blockLength}")
    string(SUBSTRING "${json}" ${tail} -1 end)
    if(NOT end STREQUAL block)
      message(FATAL_ERROR "${kind}: the JSON ends\n${end}\nexpected\n${block}")
    endif()
    # The classic fields hold the nearest classic design.
    expect_json_values("${json}" ${classic})
    # Once more round: the same file and the same JSON; show prints it too.
    run(0 convert ${kind}-out.json ${kind}-again.zwk)
    expect_same(${WORK}/${kind}.zwk ${WORK}/${kind}-again.zwk)
    run(0 convert ${kind}-again.zwk ${kind}-again.json)
    expect_same(${WORK}/${kind}-out.json ${WORK}/${kind}-again.json)
    run(0 show ${kind}.zwk)
    if(NOT OUT STREQUAL json)
      message(FATAL_ERROR "${kind}: show printed\n${OUT}\nconvert wrote\n${json}")
    endif()
    expect_tool_lines("${ERR}" "")
    # A reader of the classic fields alone (the file cut before the extension block) sees
    # the nearest classic design.
    file(READ ${WORK}/${kind}.zwk hex HEX)
    string(FIND "${hex}" "5a574b4558540001" at)
    math(EXPR odd "${at} % 2")
    if(at EQUAL -1 OR odd)
      message(FATAL_ERROR "${kind}: no extension block in ${hex}")
    endif()
    math(EXPR classicSize "${at} / 2")
    execute_process(COMMAND head -c ${classicSize} ${WORK}/${kind}.zwk
                    OUTPUT_FILE ${WORK}/${kind}-classic.zwk)
    run(0 show ${kind}-classic.zwk)
    expect_lacks("${OUT}" "\"Ruling\"")
    expect_json_values("${OUT}" ${classic})
  endforeach()

elseif(CASE STREQUAL "ruling_limits")
  # Values are limited as the ruling's fields hold them, already when JSON is read (JSON to
  # JSON passes no design file, whose reader limits too); settings not given keep New's.
  file(WRITE ${WORK}/dots.json [[{"Ruling": {"Kind": "DotGrid", "Spacing": 0.2}}]])
  run(0 convert dots.json dots-out.json)
  file(READ ${WORK}/dots-out.json json)
  expect_json_values("${json}" Ruling.Spacing=1.0 Ruling.DotDiameter=1.5)
  run(0 convert dots.json dots.zwk)
  run(0 show dots.zwk)
  expect_json_values("${OUT}" Ruling.Spacing=1.0 PaperType=ptCheckered CaretSpaceHED=1.0)
  file(WRITE ${WORK}/graph.json
       [[{"Ruling": {"Kind": "GraphPaper", "MajorEvery": 5000000000, "MajorWidth": 1.234,
                     "Spacing": 20000}}]])
  run(0 convert graph.json graph-out.json)
  file(READ ${WORK}/graph-out.json json)
  expect_json_values("${json}" Ruling.MajorEvery=1000 Ruling.MajorWidth=1.23
                     Ruling.Spacing=10000.0 Ruling.MajorColor=8421504)
  file(WRITE ${WORK}/graph.json [[{"Ruling": {"Kind": "GraphPaper", "MajorEvery": -3}}]])
  run(0 convert graph.json graph-out.json)
  file(READ ${WORK}/graph-out.json json)
  expect_json_values("${json}" Ruling.MajorEvery=2)
  # "None" is the classic design: no extension block, no key.
  file(WRITE ${WORK}/none.json [[{"Ruling": {"Kind": "None"}, "LineSpaceEd": 8}]])
  file(WRITE ${WORK}/classic.json [[{"LineSpaceEd": 8}]])
  run(0 convert none.json none.zwk)
  run(0 convert classic.json classic.zwk)
  expect_same(${WORK}/none.zwk ${WORK}/classic.zwk)
  run(0 show none.zwk)
  expect_lacks("${OUT}" "\"Ruling\"")

elseif(CASE STREQUAL "ruling_invalid")
  # message|JSON: each refused with its message, and nothing written.
  set(refused
    [[wrong type or value for key 'Ruling.Kind'|{"Ruling": {"Kind": "Wavy"}}]]
    [[wrong type or value for key 'Ruling.Kind'|{"Ruling": {"Kind": 4}}]]
    [[missing key 'Ruling.Kind'|{"Ruling": {"Spacing": 5}}]]
    [[wrong type or value for key 'Ruling'|{"Ruling": "DotGrid"}]]
    [[unknown key 'Ruling.Colour'|{"Ruling": {"Kind": "DotGrid", "Colour": 255}}]]
    [[unknown key 'Ruling.MajorEvery'|{"Ruling": {"Kind": "DotGrid", "MajorEvery": 4}}]]
    [[unknown key 'Ruling.Spacing'|{"Ruling": {"Kind": "None", "Spacing": 5}}]]
    [[unknown key 'Ruling.Kind'|{"Ruling.Kind": "DotGrid"}]]
    [[wrong type or value for key 'Ruling.Spacing'|{"Ruling": {"Kind": "DotGrid", "Spacing": "5"}}]]
    [[wrong type or value for key 'Ruling.MajorEvery'|{"Ruling": {"Kind": "GraphPaper", "MajorEvery": 4.5}}]]
    [[wrong type or value for key 'Ruling.Band'|{"Ruling": {"Kind": "School", "Band": 1}}]]
    [[wrong type or value for key 'Ruling.ThinColor'|{"Ruling": {"Kind": "Seyes", "ThinColor": -1}}]]
    [[wrong type or value for key 'Ruling.ThinColor'|{"Ruling": {"Kind": "Seyes", "ThinColor": 4294967296}}]])
  foreach(row IN LISTS refused)
    string(FIND "${row}" "|" bar)
    string(SUBSTRING "${row}" 0 ${bar} message)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${row}" ${bar} -1 json)
    file(WRITE ${WORK}/in.json "${json}")
    run(1 convert in.json out.zwk)
    expect_tool_lines("${ERR}" "zeilwerk-cli convert: in.json: cannot read: ${message}\n")
    if(EXISTS ${WORK}/out.zwk)
      message(FATAL_ERROR "out.zwk written for ${json}")
    endif()
  endforeach()

elseif(CASE STREQUAL "page_roundtrip")
  # A design's paper goes through the design file and back as the last key; once more round
  # gives the same file. The classic fields stay New's.
  set(pages
    [["Paper": "A5"|"Orientation": "Landscape"]]
    [["Paper": "HalfLetter"|"Orientation": "Portrait"]]
    [["Paper": "Custom"|"Orientation": "Landscape"|"WidthMm": 100.5|"HeightMm": 150.0]])
  set(n 0)
  foreach(row IN LISTS pages)
    math(EXPR n "${n} + 1")
    string(REPLACE "|" ",\n    " settings "${row}")
    set(block "  \"Page\": {\n    ${settings}\n  }\n}\n")
    file(WRITE ${WORK}/${n}.json "{\n${block}")
    run(0 convert ${n}.json ${n}.zwk)
    run(0 convert ${n}.zwk ${n}-out.json)
    file(READ ${WORK}/${n}-out.json json)
    string(LENGTH "${json}" length)
    string(LENGTH "${block}" blockLength)
    math(EXPR tail "${length} - ${blockLength}")
    string(SUBSTRING "${json}" ${tail} -1 end)
    if(NOT end STREQUAL block)
      message(FATAL_ERROR "${row}: the JSON ends\n${end}\nexpected\n${block}")
    endif()
    expect_json_values("${json}" LineSpaceEd=9.0 PaperType=ptLined)
    run(0 convert ${n}-out.json ${n}-again.zwk)
    expect_same(${WORK}/${n}.zwk ${WORK}/${n}-again.zwk)
  endforeach()
  # The ruling comes before the page.
  file(WRITE ${WORK}/both.json
       [[{"Page": {"Paper": "A4", "Orientation": "Landscape"}, "Ruling": {"Kind": "DotGrid"}}]])
  run(0 convert both.json both-out.json)
  file(READ ${WORK}/both-out.json json)
  string(FIND "${json}" "\"Ruling\"" ruling)
  string(FIND "${json}" "\"Page\"" page)
  if(ruling EQUAL -1 OR NOT ruling LESS page)
    message(FATAL_ERROR "the ruling before the page expected:\n${json}")
  endif()
  # Limits, and what is not given keeps New's: portrait, and for a custom sheet 210 x 297.
  file(WRITE ${WORK}/limits.json [[{"Page": {"Paper": "Custom", "WidthMm": 10, "HeightMm": 1234.567}}]])
  run(0 convert limits.json limits-out.json)
  file(READ ${WORK}/limits-out.json json)
  expect_json_values("${json}" Page.WidthMm=50.0 Page.HeightMm=1000.0 Page.Orientation=Portrait)
  file(WRITE ${WORK}/custom.json [[{"Page": {"Paper": "Custom"}}]])
  run(0 convert custom.json custom-out.json)
  file(READ ${WORK}/custom-out.json json)
  expect_json_values("${json}" Page.WidthMm=210.0 Page.HeightMm=297.0)
  # The printer's page is the classic design: no extension block, no key.
  file(WRITE ${WORK}/printer.json [[{"Page": {"Paper": "Printer"}, "LineSpaceEd": 8}]])
  file(WRITE ${WORK}/classic.json [[{"LineSpaceEd": 8}]])
  run(0 convert printer.json printer.zwk)
  run(0 convert classic.json classic.zwk)
  expect_same(${WORK}/printer.zwk ${WORK}/classic.zwk)
  run(0 show printer.zwk)
  expect_lacks("${OUT}" "\"Page\"")

elseif(CASE STREQUAL "check_ruler")
  # The check ruler goes through the design file and back as the last key, after the page;
  # once more round gives the same file, whose classic part is the design without the ruler.
  set(block "  \"Page\": {\n    \"Paper\": \"A5\",\n    \"Orientation\": \"Portrait\"\n  },\n  \"CheckRuler\": true\n}\n")
  file(WRITE ${WORK}/ruler.json [[{"CheckRuler": true, "Page": {"Paper": "A5"}, "LineSpaceEd": 8}]])
  file(WRITE ${WORK}/page.json [[{"Page": {"Paper": "A5"}, "LineSpaceEd": 8}]])
  run(0 convert ruler.json ruler.zwk)
  run(0 convert page.json page.zwk)
  run(0 convert ruler.zwk ruler-out.json)
  file(READ ${WORK}/ruler-out.json json)
  string(LENGTH "${json}" length)
  string(LENGTH "${block}" blockLength)
  math(EXPR tail "${length} - ${blockLength}")
  string(SUBSTRING "${json}" ${tail} -1 end)
  if(NOT end STREQUAL block)
    message(FATAL_ERROR "the JSON ends\n${end}\nexpected\n${block}")
  endif()
  expect_json_values("${json}" LineSpaceEd=8.0 CheckRuler=ON)
  run(0 convert ruler-out.json ruler-again.zwk)
  expect_same(${WORK}/ruler.zwk ${WORK}/ruler-again.zwk)
  file(READ ${WORK}/ruler.zwk withRuler HEX)
  file(READ ${WORK}/page.zwk withoutRuler HEX)
  string(FIND "${withRuler}" "5a574b455854" block)  # ZWKEXT
  string(SUBSTRING "${withRuler}" 0 ${block} classic)
  string(SUBSTRING "${withoutRuler}" 0 ${block} classicToo)
  if(block EQUAL -1 OR NOT classic STREQUAL classicToo)
    message(FATAL_ERROR "the classic fields differ:\n${withRuler}\n${withoutRuler}")
  endif()
  # Off is the design without it: the same file, no key.
  file(WRITE ${WORK}/off.json [[{"CheckRuler": false, "LineSpaceEd": 8}]])
  file(WRITE ${WORK}/classic.json [[{"LineSpaceEd": 8}]])
  run(0 convert off.json off.zwk)
  run(0 convert classic.json classic.zwk)
  expect_same(${WORK}/off.zwk ${WORK}/classic.zwk)
  file(READ ${WORK}/off.zwk bytes HEX)
  expect_lacks("${bytes}" "5a574b455854")  # ZWKEXT: no extension block
  run(0 show off.zwk)
  expect_lacks("${OUT}" "\"CheckRuler\"")
  # Anything but true or false is refused, and nothing written.
  foreach(value 1 0 [["true"]] null [[{}]])
    file(WRITE ${WORK}/in.json "{\"CheckRuler\": ${value}}")
    run(1 convert in.json out.zwk)
    expect_tool_lines("${ERR}"
      "zeilwerk-cli convert: in.json: cannot read: wrong type or value for key 'CheckRuler'\n")
    if(EXISTS ${WORK}/out.zwk)
      message(FATAL_ERROR "out.zwk written for ${value}")
    endif()
  endforeach()

elseif(CASE STREQUAL "page_invalid")
  # message|JSON: each refused with its message, and nothing written.
  set(refused
    [[wrong type or value for key 'Page.Paper'|{"Page": {"Paper": "A7"}}]]
    [[wrong type or value for key 'Page.Paper'|{"Page": {"Paper": "a5"}}]]
    [[wrong type or value for key 'Page.Paper'|{"Page": {"Paper": 4}}]]
    [[missing key 'Page.Paper'|{"Page": {"Orientation": "Landscape"}}]]
    [[wrong type or value for key 'Page'|{"Page": "A5"}]]
    [[wrong type or value for key 'Page.Orientation'|{"Page": {"Paper": "A5", "Orientation": "Quer"}}]]
    [[wrong type or value for key 'Page.Orientation'|{"Page": {"Paper": "A5", "Orientation": 1}}]]
    [[unknown key 'Page.Orientation'|{"Page": {"Paper": "Printer", "Orientation": "Landscape"}}]]
    [[unknown key 'Page.WidthMm'|{"Page": {"Paper": "A5", "WidthMm": 100}}]]
    [[unknown key 'Page.Size'|{"Page": {"Paper": "A5", "Size": 100}}]]
    [[wrong type or value for key 'Page.HeightMm'|{"Page": {"Paper": "Custom", "HeightMm": "100"}}]])
  foreach(row IN LISTS refused)
    string(FIND "${row}" "|" bar)
    string(SUBSTRING "${row}" 0 ${bar} message)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${row}" ${bar} -1 json)
    file(WRITE ${WORK}/in.json "${json}")
    run(1 convert in.json out.zwk)
    expect_tool_lines("${ERR}" "zeilwerk-cli convert: in.json: cannot read: ${message}\n")
    if(EXISTS ${WORK}/out.zwk)
      message(FATAL_ERROR "out.zwk written for ${json}")
    endif()
  endforeach()

elseif(CASE STREQUAL "ruling_warnings")
  # golden-ruling.zwk is a dot grid of 5 mm above checkered paper of 5 mm; the other two
  # differ from it only in the checksum of the extension block, or in its version (2).
  file(COPY_FILE ${DATA}/golden-ruling.zwk ${WORK}/ruling.zwk)
  run(0 show ruling.zwk)
  expect_json_values("${OUT}" Ruling.Kind=DotGrid Ruling.Spacing=5.0 Ruling.DotDiameter=0.75)
  expect_tool_lines("${ERR}" "")
  run(0 convert ruling.zwk again.zwk)
  expect_same(${DATA}/golden-ruling.zwk ${WORK}/again.zwk)
  # What a reader of the classic fields alone sees: the file without its block.
  execute_process(COMMAND head -c 156 ${DATA}/golden-ruling.zwk OUTPUT_FILE ${WORK}/classic.zwk)

  set(damaged "the extension block is damaged, so the design was opened without it")
  set(v2 "the file is from a newer program version, whose added settings were left out")
  foreach(name damaged v2)
    set(text "${${name}}")
    file(COPY_FILE ${DATA}/golden-ruling-${name}.zwk ${WORK}/${name}.zwk)
    # The classic design, exit 0, and the warning.
    run(0 show ${name}.zwk)
    expect_tool_lines("${ERR}" "zeilwerk-cli show: ${name}.zwk: warning: ${text}\n")
    expect_lacks("${OUT}" "\"Ruling\"")
    expect_json_values("${OUT}" PaperType=ptCheckered CaretSpaceHED=5.0 CaretSpaceVED=5.0)
    set(shown "${OUT}")
    # convert writes the classic design either way, and says why the ruling is missing.
    run(0 convert ${name}.zwk ${name}.json)
    expect_tool_lines("${ERR}" "zeilwerk-cli convert: ${name}.zwk: warning: ${text}\n")
    file(READ ${WORK}/${name}.json json)
    if(NOT json STREQUAL shown)
      message(FATAL_ERROR "${name}: convert wrote\n${json}\nshow printed\n${shown}")
    endif()
    run(0 convert ${name}.zwk ${name}-out.zwk)
    expect_tool_lines("${ERR}" "zeilwerk-cli convert: ${name}.zwk: warning: ${text}\n")
    expect_same(${WORK}/classic.zwk ${WORK}/${name}-out.zwk)
    # render draws it all the same.
    run(0 render ${name}.zwk --dpi 20 -o ${name}.png)
    expect_tool_lines("${ERR}" "zeilwerk-cli render: ${name}.zwk: warning: ${text}\n")
    if(NOT EXISTS ${WORK}/${name}.png)
      message(FATAL_ERROR "render wrote no ${name}.png")
    endif()
  endforeach()

elseif(CASE STREQUAL "usage_errors")
  run(2 convert a.zwk)
  run(2 convert)
  run(2 convert a.txt b.zwk)
  run(2 convert a.zwk b.png)
  run(2 show)
  run(2 show a.zwk b.zwk)

elseif(CASE STREQUAL "help")
  run(0 show --help)
  expect_contains("${OUT}" "Usage: zeilwerk-cli show")
  run(0 convert --help)
  expect_contains("${OUT}" "Usage: zeilwerk-cli convert")

else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
