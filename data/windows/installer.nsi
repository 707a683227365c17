; The Windows installer of Ondalux, made with NSIS (scripts/package-windows.sh runs makensis):
; for the current user, never asking for an administrator, or, when started as administrator
; (chosen on the first page or with /AllUsers), for all users; Start-menu entries for both
; programs, which start them in the user's own Pictures folder (--in-pictures), where their
; screenshots and recordings go; an uninstaller that takes away everything the installer put
; there. /S installs silently.
; Given with -D: VERSION, HOMEPAGE, STAGE (the folder with the files to install), OUTFILE.
; 64-bit, as the programs are (and so that wine64 alone runs it).
; SPDX-License-Identifier: Zlib
Target amd64-unicode
SetCompressor /SOLID lzma

!define NAME "Ondalux"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ondalux"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
; MultiUser.nsh asks for the highest rights there are, which prompts every administrator, also
; for a just-for-me install. Started with the user's own rights, the all-users install is on
; offer when the installer was started as administrator.
RequestExecutionLevel user
!include MUI2.nsh
!include FileFunc.nsh

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"
!define MUI_ICON "${STAGE}\..\ondalux.ico"
!define MUI_UNICON "${STAGE}\..\ondalux.ico"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\ondalux.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "--in-pictures"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "FileDescription" "${NAME} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "Ondalux developers"
VIAddVersionKey "LegalCopyright" "2026 The Ondalux developers"

; The files, one list for installing and removing them.
!macro Files DO
  !insertmacro ${DO} ondalux.exe
  !insertmacro ${DO} ondalux-fixed.exe
  !insertmacro ${DO} README.txt
  !insertmacro ${DO} COPYRIGHT.txt
  !insertmacro ${DO} THIRD-PARTY-NOTICES.txt
!macroend
!macro Put FILE
  File "${STAGE}\${FILE}"
!macroend
!macro Take FILE
  Delete "$INSTDIR\${FILE}"
!macroend

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Var MadeParent  ; 1 when the installer made the folder that holds $INSTDIR (a fresh user's Programs)

Section "Install"
  ${GetParent} "$INSTDIR" $0
  StrCpy $MadeParent 1
  IfFileExists "$0\*.*" 0 +2
    StrCpy $MadeParent 0
  SetOutPath "$INSTDIR"
  !insertmacro Files Put
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${NAME}"
  ; Parameters, icon, icon number, window, hot key, and the description a tip shows.
  CreateShortcut "$SMPROGRAMS\${NAME}\Ondalux.lnk" "$INSTDIR\ondalux.exe" "--in-pictures" "$INSTDIR\ondalux.exe" 0 \
    SW_SHOWNORMAL "" "The double-slit experiment in a resizable window"
  CreateShortcut "$SMPROGRAMS\${NAME}\Ondalux (fixed window).lnk" "$INSTDIR\ondalux-fixed.exe" "--in-pictures" \
    "$INSTDIR\ondalux-fixed.exe" 0 SW_SHOWNORMAL "" "The double-slit experiment in a fixed 1728 x 972 window"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Ondalux developers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ondalux.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "MadeParentFolder" $MadeParent
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0  ; KiB
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ReadRegDWORD $1 SHCTX "${UNINSTALL_KEY}" "MadeParentFolder"
  !insertmacro Files Take
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ${GetParent} "$INSTDIR" $0
  StrCmp $1 1 0 +2
    RMDir "$0"  ; only when empty
  Delete "$SMPROGRAMS\${NAME}\Ondalux.lnk"
  Delete "$SMPROGRAMS\${NAME}\Ondalux (fixed window).lnk"
  RMDir "$SMPROGRAMS\${NAME}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
