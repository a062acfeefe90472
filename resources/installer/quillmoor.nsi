; The Quillmoor installer, built on Linux with makensis (NSIS 3) by the CMake
; target "installer" (scripts/release.sh). Defines given by CMake:
;   VERSION     the release's version ("1.5"), VERSION_QUAD its four-part form
;   BINDIR      folder with Mirefold.exe, DustkeelService.exe and help.chm
;   SRCDIR      the resources folder (Options.ini, plug-ins\*.tw, quillmoor.ico)
;   PLUGINS     a generated file with one "!insertmacro ... NAME" a delivered plug-in
;   OUTFILE     the installer to write
; It installs into "Program Files\Quillmoor"; an existing Options.ini and the
; plug-in selections stored in the plug-in files are kept on an update.
; /S installs (and uninstalls) silently.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmoor"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define PROGRAM_KEY "Software\Quillmoor"
!define SERVICE_KEY "SYSTEM\CurrentControlSet\Services\DustvaneService"
!define SENDTO_LINK "Quillmoor File Shredder.lnk"

Name "Quillmoor ${VERSION}"
OutFile "${OUTFILE}"
Icon "${SRCDIR}\quillmoor.ico"
UninstallIcon "${SRCDIR}\quillmoor.ico"
InstallDir "$PROGRAMFILES64\Quillmoor"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "Quillmoor"
VIAddVersionKey /LANG=1033 "CompanyName" "Quillmoor"
VIAddVersionKey /LANG=1033 "FileDescription" "Quillmoor ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) Quillmoor"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Var FreshInstall

; Files in use cannot be replaced or removed: a running copy of the program
; (it holds the single-instance mutex) must be closed first.
!macro RefuseWhileRunning
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "ZOZ_Quillmoor") p .r0'
  ${If} $0 != 0
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_OK|MB_ICONEXCLAMATION "Quillmoor is running. Please end it (Exit) and try again." /SD IDOK
    SetErrorLevel 5
    Quit
  ${EndIf}
!macroend

!macro RequireAdministrator
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_OK|MB_ICONSTOP "This needs administrator rights." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
!macroend

Function .onInit
  SetRegView 64
  !insertmacro RequireAdministrator
  !insertmacro RefuseWhileRunning
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro RequireAdministrator
  !insertmacro RefuseWhileRunning
FunctionEnd

; A delivered plug-in replaces the installed one, which keeps the selection
; the user made (key Selected of its section Information).
!macro InstallPlugin NAME
  ClearErrors
  ReadINIStr $0 "$INSTDIR\Plug-ins\${NAME}" "Information" "Selected"
  ${If} ${Errors}
    StrCpy $1 0
  ${Else}
    StrCpy $1 1
  ${EndIf}
  File "${SRCDIR}\plug-ins\${NAME}"
  ${If} $1 == 1
    WriteINIStr "$INSTDIR\Plug-ins\${NAME}" "Information" "Selected" $0
  ${EndIf}
!macroend

!macro RemovePlugin NAME
  Delete "$INSTDIR\Plug-ins\${NAME}"
!macroend

Section "Quillmoor"
  SetOutPath "$INSTDIR"
  ${If} ${FileExists} "$INSTDIR\Options.ini"
    StrCpy $FreshInstall 0
  ${Else}
    StrCpy $FreshInstall 1
  ${EndIf}
  File "${BINDIR}\Mirefold.exe"
  File "${BINDIR}\DustkeelService.exe"
  File "${BINDIR}\help.chm"
  SetOverwrite off
  File "${SRCDIR}\Options.ini"
  SetOverwrite on

  SetOutPath "$INSTDIR\Plug-ins"
  !define PluginStep InstallPlugin
  !include "${PLUGINS}"
  !undef PluginStep
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\Uninstall.exe"

  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\Quillmoor"
  CreateShortcut "$SMPROGRAMS\Quillmoor\Quillmoor.lnk" "$INSTDIR\Mirefold.exe"
  CreateShortcut "$SMPROGRAMS\Quillmoor\Quillmoor Help.lnk" "$INSTDIR\help.chm"
  CreateShortcut "$SMPROGRAMS\Quillmoor\Uninstall Quillmoor.lnk" "$INSTDIR\Uninstall.exe"
  ; Send To belongs to the user who installs.
  SetShellVarContext current
  CreateShortcut "$SENDTO\${SENDTO_LINK}" "$INSTDIR\Mirefold.exe" "/shred"

  ; The delivered settings start the program with Windows (SystemStart=1); an
  ; update leaves the user's choice as it is.
  ${If} $FreshInstall == 1
    WriteRegStr HKLM "${RUN_KEY}" "Quillmoor" '"$INSTDIR\Mirefold.exe"'
  ${EndIf}

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quillmoor"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Quillmoor"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\Mirefold.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; The helper service is registered only once the program needed it; its
  ; program reports a failure in a box even with /SILENT, so it runs only
  ; when there is a service to remove.
  ClearErrors
  ReadRegStr $0 HKLM "${SERVICE_KEY}" "ImagePath"
  ${IfNot} ${Errors}
    nsExec::Exec '"$SYSDIR\sc.exe" stop DustvaneService'
    Pop $0
    ExecWait '"$INSTDIR\DustkeelService.exe" /UNINSTALL /SILENT'
  ${EndIf}

  DeleteRegValue HKLM "${RUN_KEY}" "Quillmoor"
  DeleteRegValue HKLM "${PROGRAM_KEY}" "SID"
  DeleteRegKey /ifempty HKLM "${PROGRAM_KEY}"

  ; Only the files the installer and the program put here: never the whole
  ; folder, which may have been chosen as a folder that holds other files.
  ; A stopped service may take a moment to release its program file.
  StrCpy $1 0
  ${Do}
    ClearErrors
    Delete "$INSTDIR\DustkeelService.exe"
    ${IfNot} ${Errors}
    ${OrIf} $1 >= 20
      ${Break}
    ${EndIf}
    Sleep 250
    IntOp $1 $1 + 1
  ${Loop}
  Delete "$INSTDIR\Mirefold.exe"
  Delete "$INSTDIR\help.chm"
  Delete "$INSTDIR\Options.ini"
  !define PluginStep RemovePlugin
  !include "${PLUGINS}"
  !undef PluginStep
  ; Plug-ins of the user's own stay, and so does their folder.
  RMDir "$INSTDIR\Plug-ins"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  SetShellVarContext all
  Delete "$SMPROGRAMS\Quillmoor\Quillmoor.lnk"
  Delete "$SMPROGRAMS\Quillmoor\Quillmoor Help.lnk"
  Delete "$SMPROGRAMS\Quillmoor\Uninstall Quillmoor.lnk"
  RMDir "$SMPROGRAMS\Quillmoor"
  SetShellVarContext current
  Delete "$SENDTO\${SENDTO_LINK}"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
