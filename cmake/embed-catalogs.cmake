# Run as `cmake -DOUTPUT=... -DGERMAN=de.mo -DENGLISH=en.mo -P embed-catalogs.cmake`: writes the
# bytes of the compiled catalogs as C++ arrays, so that the programs carry them.
cmake_minimum_required(VERSION 3.25)

function(catalog_array name file out)
  file(READ ${file} bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  set(${out} "inline constexpr unsigned char ${name}[] = {\n    ${bytes}\n};\n" PARENT_SCOPE)
endfunction()

catalog_array(kGermanCatalog ${GERMAN} german)
catalog_array(kEnglishCatalog ${ENGLISH} english)
file(WRITE ${OUTPUT}.new "// Made from the catalogs in po/ at build time; do not edit.\n${german}${english}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
