# The mouse's USB ids, read from src/device/identity/DeviceIdentity.h (their one place), and the
# texts the build writes from them:
#   QUILLET_UDEV_MATCHES      the udev rule's match lines, one per vendor and product pair
#   QUILLET_METAINFO_MODALIASES  the metainfo's <modalias> lines
#   QUILLET_HID_ID_PATTERN    an extended regular expression for a hidraw uevent's HID_ID line
#   QUILLET_DEVICE_IDS_TEXT   "vendor 3938 or 1B80, product 1101 or B412", for comments
set(identity_header "${PROJECT_SOURCE_DIR}/src/device/identity/DeviceIdentity.h")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${identity_header}")
file(STRINGS "${identity_header}" id_lines
     REGEX "^inline constexpr uint16_t k(Alternative)?(Vendor|Product)Id = 0x[0-9A-Fa-f]+;$")
set(QUILLET_USB_VENDOR_IDS)
set(QUILLET_USB_PRODUCT_IDS)
foreach(line IN LISTS id_lines)
  string(REGEX MATCH "(Vendor|Product)Id = 0x([0-9A-Fa-f]+)" _ "${line}")
  string(TOUPPER "${CMAKE_MATCH_1}" kind)
  string(TOUPPER "${CMAKE_MATCH_2}" id)
  string(LENGTH "${id}" length)
  if(NOT length EQUAL 4)
    message(FATAL_ERROR "${identity_header}: a USB id has four hex digits: ${line}")
  endif()
  list(APPEND QUILLET_USB_${kind}_IDS ${id})
endforeach()
list(LENGTH QUILLET_USB_VENDOR_IDS vendors)
list(LENGTH QUILLET_USB_PRODUCT_IDS products)
if(NOT vendors EQUAL 2 OR NOT products EQUAL 2)
  message(FATAL_ERROR "${identity_header}: expected two vendor and two product ids, read "
                      "\"${QUILLET_USB_VENDOR_IDS}\" and \"${QUILLET_USB_PRODUCT_IDS}\"")
endif()

set(QUILLET_UDEV_MATCHES "")
set(QUILLET_METAINFO_MODALIASES "")
foreach(vendor IN LISTS QUILLET_USB_VENDOR_IDS)
  foreach(product IN LISTS QUILLET_USB_PRODUCT_IDS)
    # udev compares sysfs attributes as text: lower case, as the kernel writes them.
    string(TOLOWER "${vendor}" v)
    string(TOLOWER "${product}" p)
    string(APPEND QUILLET_UDEV_MATCHES "ATTRS{idVendor}==\"${v}\", ATTRS{idProduct}==\"${p}\", TAG+=\"uaccess\"\n")
    string(APPEND QUILLET_METAINFO_MODALIASES "    <modalias>usb:v${vendor}p${product}d*</modalias>\n")
  endforeach()
endforeach()
string(STRIP "${QUILLET_UDEV_MATCHES}" QUILLET_UDEV_MATCHES)
string(STRIP "${QUILLET_METAINFO_MODALIASES}" QUILLET_METAINFO_MODALIASES)
list(JOIN QUILLET_USB_VENDOR_IDS "|" vendor_alternatives)
list(JOIN QUILLET_USB_PRODUCT_IDS "|" product_alternatives)
set(QUILLET_HID_ID_PATTERN "^HID_ID=0003:0000(${vendor_alternatives}):0000(${product_alternatives})$")
list(JOIN QUILLET_USB_VENDOR_IDS " or " vendor_text)
list(JOIN QUILLET_USB_PRODUCT_IDS " or " product_text)
set(QUILLET_DEVICE_IDS_TEXT "vendor ${vendor_text}, product ${product_text}")
