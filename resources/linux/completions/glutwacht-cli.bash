# bash completion for glutwacht-cli: its commands, their options and values, and
# the names of the game's scripts.

# The word as the shell will read it: without its quotes and backslashes, with
# "~" as the home folder.
_glutwacht_cli_dequote() {
  local word=$1
  word=${word#[\"\']}
  word=${word%[\"\']}
  word=${word//\\/}
  [[ $word == '~' || $word == '~/'* ]] && word=$HOME${word#\~}
  printf '%s' "$word"
}

# The game's scripts by scenario name, one a line: the scripts the command-line
# program lists, that is the scenario folder's "*.cs" files less the tutorial
# missions and helper scripts. The game is the one the command line names
# (--game-folder, --demo), else the one `glutwacht-cli locate` finds; reading
# the folder is cheap, unlike the analysis `status` makes of every script.
_glutwacht_cli_scripts() {
  local folder=$1 demo=$2 program file name
  if [[ $demo == 1 ]]; then
    program=$(command -v glutwacht-cli) || return
    folder=${program%/*}/../share/glutwacht/demo
  elif [[ -z $folder ]]; then
    folder=$(glutwacht-cli locate 2>/dev/null | sed -n 's/^Spielordner: //p')
  fi
  [[ -n $folder ]] || return
  local restore
  restore=$(shopt -p nullglob) || true
  shopt -s nullglob
  for file in "${folder%/}"/[Dd]ata/[Ss]cenarios/*.[Cc][Ss]; do
    name=${file##*/}
    case $name in
      Arretium.cs | Brundisium.cs | Capua.cs | Verona.cs | Genoa.cs | Tools.cs | AssemblyInfo.cs) ;;
      *) printf '%s\n' "${name%.cs}" ;;
    esac
  done
  eval "$restore"
}

# Sets COMPREPLY to the words of the list (one a line) that begin with the word
# typed, quoted for the command line: scenario names hold blanks.
_glutwacht_cli_offer() {
  local typed word
  typed=$(_glutwacht_cli_dequote "$1")
  COMPREPLY=()
  while IFS= read -r word; do
    [[ -n $word && $word == "$typed"* ]] && COMPREPLY+=("$(printf '%q' "$word")")
  done
}

_glutwacht_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local option=''
  # "--fire=o": bash splits the word at "=".
  if [[ $cur == = ]]; then
    option=$prev
    cur=''
  elif [[ $prev == = ]]; then
    option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $prev == -* ]]; then
    option=$prev
  fi

  local command='' folder='' demo=0 names=0 i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      --game-folder)
        [[ ${COMP_WORDS[i + 1]} == = ]] && i=$((i + 1))
        ((i + 1 < COMP_CWORD)) && folder=$(_glutwacht_cli_dequote "${COMP_WORDS[i + 1]}")
        i=$((i + 1))
        ;;
      --demo) demo=1 ;;
      --fire | --god | --plague | --weather | -o | --output)
        [[ ${COMP_WORDS[i + 1]} == = ]] && i=$((i + 1))
        i=$((i + 1))
        ;;
      -*) ;;
      *)
        if [[ -z $command ]]; then command=$word; else names=$((names + 1)); fi
        ;;
    esac
  done

  case $option in
    --game-folder)
      local IFS=$'\n'
      COMPREPLY=($(compgen -d -- "$cur"))
      compopt -o filenames 2>/dev/null
      return
      ;;
    --fire | --god | --plague | --weather)
      COMPREPLY=($(compgen -W 'on off' -- "$cur"))
      return
      ;;
    -o | --output)
      local IFS=$'\n'
      COMPREPLY=($(compgen -f -- "$cur"))
      compopt -o filenames 2>/dev/null
      return
      ;;
  esac

  local global='--game-folder --demo --help -h'
  if [[ -z $command ]]; then
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W "$global --version" -- "$cur"))
    else
      COMPREPLY=($(compgen -W 'status apply restore reapply settings preview locate' -- "$cur"))
    fi
    return
  fi

  local options=''
  case $command in
    status) options='--json' ;;
    apply) options='--fire --god --plague --weather --all' ;;
    restore) options='--yes -y --all' ;;
    reapply) options='--all --dry-run' ;;
    settings)
      # "settings export [DATEI]", "settings import DATEI"
      if ((names == 0)); then
        COMPREPLY=($(compgen -W 'export import' -- "$cur"))
      else
        local IFS=$'\n'
        COMPREPLY=($(compgen -f -- "$cur"))
        compopt -o filenames 2>/dev/null
      fi
      return
      ;;
    preview) options='--output' ;;
    locate) options='--json --forget' ;;
    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    [[ $command == locate ]] && global='--help -h'
    [[ $command == preview ]] && options+=' -o'
    COMPREPLY=($(compgen -W "$options $global" -- "$cur"))
    return
  fi
  case $command in
    status | apply | restore | reapply) ;;
    preview) ((names == 0)) || return ;;
    *) return ;;
  esac
  _glutwacht_cli_offer "$cur" < <(_glutwacht_cli_scripts "$folder" "$demo")
}

complete -F _glutwacht_cli glutwacht-cli
