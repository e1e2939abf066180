; Before the uninstaller removes Glutwacht, it offers to put every script back
; into its original state, with the installed command-line program's
; `restore --all --yes`. The answer, the command, its output and its result
; go to the uninstaller's details and to a log that outlives the program:
; $TEMP\Glutwacht-Deinstallation.log (UTF-8, appended, each line with the
; local date and time).
;
; The question (default No) is left out when the command line answers it, in
; German or English:
;   Deinstallieren.exe /SKRIPTE=zuruecksetzen   puts the scripts back
;   Deinstallieren.exe /SCRIPTS=restore         the same
;   Deinstallieren.exe /SKRIPTE=behalten        keeps them as they are
;   Deinstallieren.exe /SCRIPTS=keep            the same
; A silent run (/S) without the switch keeps them, as does the silent
; uninstall that the installer of a newer version runs first.
;
; The uninstaller speaks the language the installer was run in, German or
; English (cmake/Packaging.cmake), and so does the command-line program it runs
; (--language). Its texts are the entries of po/en.po whose context starts with
; "installer:" (the German text, the English translation, the context naming
; the text's $(...) here); the build makes them LangStrings after the languages
; are known, and scripts/check-catalogs checks that every name used here has
; its entry.
;
; Included at the top of the installer's script (CPACK_NSIS_DEFINES); the
; uninstall section calls un.GlutwachtRestoreScripts before it removes a file.
; The file starts with UTF-8's byte-order mark, by which makensis reads its
; umlauts as UTF-8 whatever the build machine's locale.

!include FileFunc.nsh
!include LogicLib.nsh
!include TextFunc.nsh

!define GLUTWACHT_LOG "$TEMP\Glutwacht-Deinstallation.log"
!define GLUTWACHT_SWITCH "/SKRIPTE="
!define GLUTWACHT_SWITCH_ENGLISH "/SCRIPTS="

Var GlutwachtLogFile ; the log's handle; empty when the log cannot be written

; Writes the text on the stack to the log in UTF-8; the uninstaller's own
; file commands would write it in the system's code page.
Function un.GlutwachtWriteUtf8
  Exch $0
  Push $1
  Push $2
  Push $3
  ${If} $GlutwachtLogFile != ""
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i -1, p 0, i 0, p 0, p 0) i .r1'
    ${If} $1 > 1
      System::Alloc $1
      Pop $2
      System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i -1, p r2, i r1, p 0, p 0)'
      IntOp $1 $1 - 1 ; without the closing zero
      System::Call 'kernel32::WriteFile(p $GlutwachtLogFile, p r2, i r1, *i .r3, p 0)'
      System::Free $2
    ${EndIf}
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; One line of the record: in the uninstaller's details, and in the log after
; the date and time.
Function un.GlutwachtLog
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  DetailPrint $0
  ${un.GetTime} "" "L" $1 $2 $3 $4 $5 $6 $7
  Push "$3-$2-$1 $5:$6:$7  $0$\r$\n"
  Call un.GlutwachtWriteUtf8
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macro GlutwachtLog TEXT
  Push `${TEXT}`
  Call un.GlutwachtLog
!macroend
!define GlutwachtLog "!insertmacro GlutwachtLog"

; The line on the stack, which the uninstaller read in the system's code page,
; read again as the UTF-8 that the command-line program writes. A line that
; the code page cannot give back byte for byte, or that is no UTF-8, stays as
; it was read.
Function un.GlutwachtAsUtf8
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $4 1
  System::Call 'kernel32::WideCharToMultiByte(i 0, i 0, w r0, i -1, p 0, i 0, p 0, p 0) i .r1'
  ${If} $1 > 0
    System::Alloc $1
    Pop $2
    System::Call 'kernel32::WideCharToMultiByte(i 0, i 0, w r0, i -1, p r2, i r1, p 0, *i .r4) i .r1'
    ${If} $1 > 0
    ${AndIf} $4 = 0
      ; MB_ERR_INVALID_CHARS (8): no guessing at bytes that are no UTF-8
      System::Call 'kernel32::MultiByteToWideChar(i 65001, i 8, p r2, i -1, w .r3, i ${NSIS_MAX_STRLEN}) i .r1'
      ${If} $1 > 0
        StrCpy $0 $3
      ${EndIf}
    ${EndIf}
    System::Free $2
  ${EndIf}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Logs each line of the file named on the stack, read as UTF-8, indented.
Function un.GlutwachtLogOutput
  Exch $0
  Push $1
  Push $2
  ClearErrors
  FileOpen $1 $0 r
  ${IfNot} ${Errors}
    ${Do}
      ClearErrors
      FileRead $1 $2
      ${If} ${Errors}
        ${ExitDo}
      ${EndIf}
      ${un.TrimNewLines} $2 $2
      Push $2
      Call un.GlutwachtAsUtf8
      Pop $2
      ${GlutwachtLog} "    $2"
    ${Loop}
    FileClose $1
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Asks, puts the scripts back on Yes, and records both; offers to stop the
; uninstall when the scripts could not be put back.
Function un.GlutwachtRestoreScripts
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5

  ClearErrors
  FileOpen $GlutwachtLogFile "${GLUTWACHT_LOG}" a
  ${If} ${Errors}
    StrCpy $GlutwachtLogFile ""
    DetailPrint "$(GlutwachtLogUnwritable)"
  ${Else}
    FileSeek $GlutwachtLogFile 0 END $0
    ${If} $0 = 0 ; a new log begins with UTF-8's byte-order mark, for Notepad
      FileWriteByte $GlutwachtLogFile 239
      FileWriteByte $GlutwachtLogFile 187
      FileWriteByte $GlutwachtLogFile 191
    ${EndIf}
  ${EndIf}
  ${GlutwachtLog} "$(GlutwachtRemoving)"

  ; $1: the answer (the flag: Yes or No; then its text), $2: who gave it,
  ; $4 and $3: the switch on the command line and its value.
  ${un.GetParameters} $0
  StrCpy $1 ""
  StrCpy $4 "${GLUTWACHT_SWITCH}"
  ClearErrors
  ${un.GetOptions} $0 "$4" $3
  ${If} ${Errors}
    StrCpy $4 "${GLUTWACHT_SWITCH_ENGLISH}"
    ClearErrors
    ${un.GetOptions} $0 "$4" $3
  ${EndIf}
  ${IfNot} ${Errors}
    ${If} $3 == "zuruecksetzen"
    ${OrIf} $3 == "zurücksetzen"
    ${OrIf} $3 == "restore"
      StrCpy $1 Yes
    ${ElseIf} $3 == "behalten"
    ${OrIf} $3 == "keep"
      StrCpy $1 No
    ${Else}
      ${GlutwachtLog} "$(GlutwachtSwitchUnknown)"
    ${EndIf}
    StrCpy $2 "$(GlutwachtFromCommandLine)"
  ${EndIf}
  ${If} $1 == ""
    ${If} ${Silent}
      StrCpy $1 No
      StrCpy $2 "$(GlutwachtSilentDefault)"
    ${ElseIf} ${Cmd} `MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(GlutwachtQuestion)" /SD IDNO IDYES`
      StrCpy $1 Yes
      StrCpy $2 "$(GlutwachtChosenByPlayer)"
    ${Else}
      StrCpy $1 No
      StrCpy $2 "$(GlutwachtChosenByPlayer)"
    ${EndIf}
  ${EndIf}
  StrCpy $5 $1
  ${If} $5 == Yes
    StrCpy $1 "$(GlutwachtYes)"
  ${Else}
    StrCpy $1 "$(GlutwachtNo)"
  ${EndIf}
  ${GlutwachtLog} "$(GlutwachtLogQuestion)"
  ${GlutwachtLog} "$(GlutwachtLogAnswer)"

  ${If} $5 == No
    ${GlutwachtLog} "$(GlutwachtScriptsKept)"
  ${Else}
    ; The program's output goes through a file: nsExec would read its UTF-8
    ; in the system's code page, and keep no more than one string of it. The
    ; program speaks the uninstaller's language, so that the log has one
    ; (1031: German, the table every German system's language is given; the
    ; languages' names are declared only after this file).
    ${If} $LANGUAGE = 1031
      StrCpy $3 de
    ${Else}
      StrCpy $3 en
    ${EndIf}
    StrCpy $3 '"$INSTDIR\glutwacht-cli.exe" restore --all --yes --language $3'
    ${GlutwachtLog} "$(GlutwachtLogCommand)"
    InitPluginsDir
    StrCpy $4 "$PLUGINSDIR\glutwacht-cli-ausgabe.txt"
    ReadEnvStr $5 COMSPEC
    ${If} $5 == ""
      StrCpy $5 "$SYSDIR\cmd.exe"
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR\glutwacht-cli.exe"
      ; /s: cmd takes off the outer quotes and runs what is inside; /d: without
      ; the AutoRun commands of the registry.
      nsExec::Exec '"$5" /d /s /c "$3 >"$4" 2>&1"'
      Pop $0
    ${Else}
      StrCpy $0 error
    ${EndIf}
    ${GlutwachtLog} "$(GlutwachtLogOutput)"
    Push $4
    Call un.GlutwachtLogOutput
    Delete $4

    ${If} $0 == 0
      StrCpy $1 "$(GlutwachtRestored)"
    ${ElseIf} $0 == 1
      StrCpy $1 "$(GlutwachtNotEveryScript)"
    ${ElseIf} $0 == 3
      StrCpy $1 "$(GlutwachtGameNotFound)"
    ${ElseIf} $0 == 4
      StrCpy $1 "$(GlutwachtGameBusy)"
    ${ElseIf} $0 == error
      StrCpy $1 "$(GlutwachtNotStarted)"
    ${Else}
      StrCpy $1 "$(GlutwachtRestoreFailed)"
    ${EndIf}
    ${GlutwachtLog} "$(GlutwachtLogResult)"

    ${If} $0 != 0
      ${IfNot} ${Cmd} `MessageBox MB_YESNO|MB_ICONEXCLAMATION "$(GlutwachtRemoveAnyway)" /SD IDYES IDYES`
        ${GlutwachtLog} "$(GlutwachtAborted)"
        ${If} $GlutwachtLogFile != ""
          FileClose $GlutwachtLogFile
        ${EndIf}
        Abort "$(GlutwachtAborted)"
      ${EndIf}
      ${GlutwachtLog} "$(GlutwachtRemovedAnyway)"
    ${EndIf}
  ${EndIf}

  ${If} $GlutwachtLogFile != ""
    FileClose $GlutwachtLogFile
    StrCpy $GlutwachtLogFile ""
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
