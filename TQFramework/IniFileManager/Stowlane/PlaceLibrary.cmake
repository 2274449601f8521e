# cmake -DLIBRARY=<file> -DFOLDERS=<folder;...> -P PlaceLibrary.cmake: copies the library into
# each folder unless the copy there is the same already.
foreach(folder IN LISTS FOLDERS)
    get_filename_component(name "${LIBRARY}" NAME)
    file(COPY_FILE "${LIBRARY}" "${folder}/${name}" ONLY_IF_DIFFERENT)
endforeach()
