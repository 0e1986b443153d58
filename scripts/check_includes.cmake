# Fails when a file outside the platform layer (platform/linux/) includes an X11 or xcb header,
# or when any file names a Qt header by its module's folder (<QtWidgets/QWidget>), which would
# reach a module that its layer does not link. The build runs it over every source file:
#   cmake -DFILES=<file listing the files, one a line> -DTOP=<source folder> -P check_includes.cmake
file(STRINGS "${FILES}" files)
set(refused)
foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    foreach(line IN LISTS includes)
        if(line MATCHES "<(X11|xcb)/" AND NOT file MATCHES "/platform/linux/[^/]*$")
            list(APPEND refused "${file}: ${line}: X11 and xcb belong to platform/linux/ alone")
        elseif(line MATCHES "<Qt[A-Za-z0-9]+/")
            list(APPEND refused "${file}: ${line}: name the Qt header without its module's folder")
        endif()
    endforeach()
endforeach()
if(refused)
    list(JOIN refused "\n" message)
    message(FATAL_ERROR "Includes that break the layers:\n${message}")
endif()
