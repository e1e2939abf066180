# The AppStream metadata from its template, with the home page, and the screenshot when its web
# address is known: AppStream takes pictures only from the web. Included by the
# build and run by the tests in script mode.
function(glutwacht_write_metainfo template output screenshot_url)
  if(NOT GLUTWACHT_HOMEPAGE)
    set(GLUTWACHT_HOMEPAGE "https://github.com/glutwacht/glutwacht")
  endif()
  set(GLUTWACHT_METAINFO_SCREENSHOTS "")
  if(screenshot_url)
    string(REPLACE "&" "&amp;" url "${screenshot_url}")
    string(CONCAT GLUTWACHT_METAINFO_SCREENSHOTS
           "  <screenshots>\n"
           "    <screenshot type=\"default\">\n"
           "      <caption>The window on the sample game</caption>\n"
           "      <image>${url}</image>\n"
           "    </screenshot>\n"
           "  </screenshots>")
  endif()
  configure_file(${template} ${output} @ONLY)
endfunction()
