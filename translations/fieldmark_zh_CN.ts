<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AREA_TABLE</name>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Delete the areas and parameters of all 64 cases?
Undo brings back each case on its own.</source>
        <translation>删除全部 64 个通道的区域和参数？
撤销可逐个通道恢复。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>About</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Made by the Fieldmark developers</source>
        <translation>Fieldmark 激光区域扫描仪配置软件</translation>
    </message>
    <message>
        <source>Version: 1.3.0</source>
        <translation>软件版本: 1.3.0</translation>
    </message>
    <message>
        <source>Data: 2021-06-05</source>
        <translation>开发日期: 2021-06-05</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>版本信息</translation>
    </message>
    <message>
        <source>Version: 1.3.0:</source>
        <translation>软件版本: 1.3.0:</translation>
    </message>
    <message>
        <source>    Product Release</source>
        <translation>    产品发布</translation>
    </message>
    <message>
        <source>Increase the channel auto-switching function in monitor mode to optimize the graphical display interface.</source>
        <translation>增加监控模式下通道自动切换功能，优化图形显示界面。</translation>
    </message>
    <message>
        <source>Increase the Ethernet mode and increase the Ethernet version. The laser scanning frequency can be adjusted.</source>
        <translation>增加以太网模式，增加以太网版本激光扫描频率角度可调。</translation>
    </message>
    <message>
        <source>Increase noise filter level setting</source>
        <translation>增加噪声过滤等级设置。</translation>
    </message>
    <message>
        <source>Add multiple graphic display methods: area, point cloud, line segment.</source>
        <translation>增加多种图形显示方式：区域，点云，线段。</translation>
    </message>
    <message>
        <source>Solve the problem that over protection is easy to trigger.</source>
        <translation>解决超过保护容易触发的问题。</translation>
    </message>
    <message>
        <source>Zoom in the window to observe millimeter accuracy.</source>
        <translation>视窗放大可以观察到毫米级别精度。</translation>
    </message>
    <message>
        <source>Solve the pop-up window caused by the incompatibility of the runtime version.</source>
        <translation>解决运行库版本不兼容导致的弹窗。</translation>
    </message>
    <message>
        <source>Adding the sensor IP address can be all configured, and the sensor software version is V1.9 or higher.</source>
        <translation>增加传感器IP地址可全部配置，传感器软件版本V1.9或更高。</translation>
    </message>
</context>
<context>
    <name>AreaImportDialog</name>
    <message>
        <source>Millimetres</source>
        <translation>毫米</translation>
    </message>
    <message>
        <source>Centimetres</source>
        <translation>厘米</translation>
    </message>
    <message>
        <source>Metres</source>
        <translation>米</translation>
    </message>
    <message>
        <source>Inches</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>英尺</translation>
    </message>
    <message>
        <source>Import Area</source>
        <translation>导入区域</translation>
    </message>
    <message>
        <source>%1, corners read: %2. They replace the area of case %3, Out %4 as a polygon. An arc or a derived area exported by Fieldmark is written as its outline and comes back as a polygon.</source>
        <translation>%1，读取的角点：%2。它们将作为多边形替换通道 %3 输出 %4 的区域。由 Fieldmark 导出的圆弧或派生区域以其轮廓写出，导入后成为多边形。</translation>
    </message>
    <message>
        <source>Unit (from the drawing):</source>
        <translation>单位（取自图纸）：</translation>
    </message>
    <message>
        <source>Unit of the drawing:</source>
        <translation>图纸单位：</translation>
    </message>
    <message>
        <source>Sensor at x:</source>
        <translation>传感器位置 x：</translation>
    </message>
    <message>
        <source>Sensor at y:</source>
        <translation>传感器位置 y：</translation>
    </message>
    <message>
        <source>Sensor looks towards (counter-clockwise from +x):</source>
        <translation>传感器朝向（自 +x 逆时针）：</translation>
    </message>
    <message>
        <source>Tolerance when reducing corners:</source>
        <translation>减少角点的容差：</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Placed like this, fewer than 3 corners stay apart from the sensor and from each other: there is no area to import.</source>
        <translation>按此放置，与传感器及彼此不重合的角点少于 3 个：没有可导入的区域。</translation>
    </message>
    <message>
        <source>%1 corners reduced to %2, none moved farther than %3 mm.</source>
        <translation>%1 个角点减少为 %2 个，偏差均不超过 %3 mm。</translation>
    </message>
    <message>
        <source>The tolerance was raised to %1 mm to keep at most %2 corners.</source>
        <translation>为保持最多 %2 个角点，容差已提高到 %1 mm。</translation>
    </message>
    <message>
        <source>Corners kept: %1, in whole millimetres.</source>
        <translation>保留的角点：%1，取整到毫米。</translation>
    </message>
    <message>
        <source>Warning: seen from the sensor the outline does not go round in one direction. An area joins its corners in the order of their directions from the sensor, so this outline will change shape.</source>
        <translation>警告：从传感器看，该轮廓并非沿同一方向环绕。区域按角点相对传感器的方向顺序连接角点，因此该轮廓的形状会改变。</translation>
    </message>
    <message>
        <source>Corners in the direction of another corner: %1. The sensor keeps one corner per direction; they are marked in the coordinate table.</source>
        <translation>与另一角点方向相同的角点：%1。传感器每个方向只保留一个角点；这些角点会在坐标表中标出。</translation>
    </message>
    <message>
        <source>Corners beyond the field of the device&apos;s range: %1. They are marked in the coordinate table.</source>
        <translation>超出设备量程视野的角点：%1。这些角点会在坐标表中标出。</translation>
    </message>
</context>
<context>
    <name>AreaWatch</name>
    <message>
        <source>Points inside: Out 1 %1, Out 2 %2, Out 3 %3</source>
        <translation>区域内点数：输出1 %1，输出2 %2，输出3 %3</translation>
    </message>
    <message>
        <source>Out %1 stays off with %2 points inside its area</source>
        <translation>输出%1 一直断开，而其区域内有 %2 个点</translation>
    </message>
    <message>
        <source>Out %1 stays on with no point inside its area</source>
        <translation>输出%1 一直接通，而其区域内没有点</translation>
    </message>
    <message>
        <source>The sensor disagrees with the areas shown: %1</source>
        <translation>传感器与显示的区域不一致：%1</translation>
    </message>
</context>
<context>
    <name>COORD_TABLE</name>
    <message>
        <source>Warning</source>
        <translation type="vanished">警告</translation>
    </message>
    <message>
        <source>A polygon can have at most %1 corners: the sensor cannot store more. The corner was not added.</source>
        <translation type="vanished">多边形最多只能有%1个顶点（传感器无法保存更多），该顶点未添加。</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>点数</translation>
    </message>
    <message>
        <source>X [mm]</source>
        <translation>X坐标[mm]</translation>
    </message>
    <message>
        <source>Y [mm]</source>
        <translation>Y坐标[mm]</translation>
    </message>
    <message>
        <source>R [mm]</source>
        <translation>距离[mm]</translation>
    </message>
    <message>
        <source>Th [deg]</source>
        <translation>角度[deg]</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--%1 needs a whole number from %2 to %3, not &quot;%4&quot;</source>
        <translation>--%1 需要 %2 到 %3 之间的整数，而不是 &quot;%4&quot;</translation>
    </message>
    <message>
        <source>cannot read the hosts file &quot;%1&quot;: %2</source>
        <translation>无法读取地址文件 &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>give either --serial or --host/--hosts, not both</source>
        <translation>请给出 --serial 或 --host/--hosts，不能同时给出</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an IPv4 address</source>
        <translation>&quot;%1&quot; 不是 IPv4 地址</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is not an IPv4 address</source>
        <translation>第 %1 行: &quot;%2&quot; 不是 IPv4 地址</translation>
    </message>
    <message>
        <source>no command given (see --help)</source>
        <translation>未给出命令（参见 --help）</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot; (see --help)</source>
        <translation>未知命令 &quot;%1&quot;（参见 --help）</translation>
    </message>
    <message>
        <source>%1 needs a file</source>
        <translation>%1 需要一个文件</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>多余的参数 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 needs --host, --hosts or --serial</source>
        <translation>%1 需要 --host、--hosts 或 --serial</translation>
    </message>
    <message>
        <source>%1 needs -o</source>
        <translation>%1 需要 -o</translation>
    </message>
    <message>
        <source>record needs --seconds</source>
        <translation>record 需要 --seconds</translation>
    </message>
    <message>
        <source>read needs --type 5, 10, 20, 30 or 50</source>
        <translation>read 需要 --type 5、10、20、30 或 50</translation>
    </message>
    <message>
        <source>--type must be 5, 10, 20, 30 or 50</source>
        <translation>--type 必须是 5、10、20、30 或 50</translation>
    </message>
    <message>
        <source>cannot search: %1</source>
        <translation>无法搜索: %1</translation>
    </message>
    <message>
        <source>%1: ok</source>
        <translation>%1: 成功</translation>
    </message>
    <message>
        <source>%1: failed: %2</source>
        <translation>%1: 失败: %2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>无法读取 %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; expected, found &quot;%2&quot;</source>
        <translation type="vanished">应为 &quot;%1&quot;，实际为 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number</source>
        <translation type="vanished">&quot;%1&quot; 不是整数</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a point &quot;x,y&quot; nor &quot;%2&quot;</source>
        <translation type="vanished">&quot;%1&quot; 既不是点 &quot;x,y&quot; 也不是 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation type="vanished">第 %1 行: %2</translation>
    </message>
    <message>
        <source>line %1: the file ends too early</source>
        <translation type="vanished">第 %1 行: 文件提前结束</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a device tag</source>
        <translation type="vanished">&quot;%1&quot; 不是设备标记</translation>
    </message>
    <message>
        <source>case %1 expected, found &quot;%2&quot;</source>
        <translation type="vanished">应为 Case %1，实际为 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 is not a shape Out %2 can have</source>
        <translation>%1 不是输出 %2 可用的形状</translation>
    </message>
    <message>
        <source>line %1: Out %2 of case %3 has %4 points; the sensor holds at most %5</source>
        <translation type="vanished">第 %1 行: Case %3 的 Out %2 有 %4 个点；传感器最多保存 %5 个</translation>
    </message>
    <message>
        <source>&quot;%1&quot; after the end of the project</source>
        <translation type="vanished">工程结束后还有 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>无法创建文件夹 %1</translation>
    </message>
    <message>
        <source>saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message>
        <source>duration %1 s</source>
        <translation>时长 %1 秒</translation>
    </message>
    <message>
        <source>revolutions %1</source>
        <translation>圈数 %1</translation>
    </message>
    <message>
        <source>points per revolution %1</source>
        <translation>每圈点数 %1</translation>
    </message>
    <message>
        <source>gaps %1</source>
        <translation>间隙 %1</translation>
    </message>
    <message>
        <source>gap at %1 s for %2 s</source>
        <translation>%1 秒处间隙 %2 秒</translation>
    </message>
    <message>
        <source>the sensor %1 is given twice (&quot;%2&quot; and &quot;%3&quot;); name each sensor once</source>
        <translation>传感器 %1 被给出了两次（“%2”和“%3”）；每个传感器只能给出一次</translation>
    </message>
    <message>
        <source>%1 applies to --host and --hosts, not to --serial</source>
        <translation>%1 只适用于 --host 和 --hosts，不适用于 --serial</translation>
    </message>
    <message>
        <source>--baud applies to --serial only</source>
        <translation>--baud 只适用于 --serial</translation>
    </message>
    <message>
        <source>%1 does not apply to %2 (see --help)</source>
        <translation>%1 不适用于 %2（见 --help）</translation>
    </message>
    <message>
        <source>-o %1 names a project of %2 m, but --type is %3</source>
        <translation>-o %1 是 %2 米的工程文件名，但 --type 为 %3</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>标准输入</translation>
    </message>
    <message>
        <source>cannot write the report %1: %2</source>
        <translation>无法写入报告 %1: %2</translation>
    </message>
    <message>
        <source>%1: %2 Nothing was sent; --allow-unshown writes it as it is.</source>
        <translation>%1：%2 未发送任何内容；使用 --allow-unshown 可按原样写入。</translation>
    </message>
    <message>
        <source>Out %1 of case %2 has %3 points; the sensor holds at most %4</source>
        <translation>通道 %2 的输出 %1 有 %3 个点；传感器最多保存 %4 个</translation>
    </message>
    <message>
        <source>Usage: fieldmark-cli COMMAND [TARGET] [OPTIONS]

Commands:
  discover [--timeout MS]               list the sensors that answer a search
  info TARGET                           model, firmware, serial number, date
  read TARGET --type T -o FILE          read all and save a project file
  write TARGET FILE [--dry-run | --confirm] [--no-verify] [--with-address]
                    [--allow-unshown] [--backup-dir DIR]
                                        back up, write all from a project file, then
                                        read back and compare
  verify TARGET FILE [--with-address]   read back and compare with a project file
  reboot TARGET                         restart the sensor
  report FILE -o PDF                    the configuration report of a project file
  record TARGET --seconds N -o FILE [--type T]
                                        record the live data (.fmrec)
  replay-info FILE                      duration, revolutions, points, gaps
The project FILE of write, verify and report may be -: read from standard input.

TARGET:
  --host ADDR         a sensor over Ethernet; repeat for several sensors
  --hosts FILE        one address per line, # starts a comment
  --udp               with --host/--hosts: use UDP instead of TCP
  --port N            with --host/--hosts: the sensor&apos;s port (default 8080)
  --serial DEVICE     a sensor on a serial line
  --baud N            with --serial: the line&apos;s speed (default 576000)

Options (an option a command does not take is refused):
  --type T            measuring range in metres: 5, 10, 20, 30 or 50
                      read: the type of the file saved (required)
                      record: the range of the recording (default 50)
  --dry-run           write: read and compare, list what would change, write nothing
  --confirm           write: compare first, list what would change and ask before
                      writing (y writes); the answer is a line of standard input,
                      or of the terminal when the project comes from standard input
  --no-verify         write: do not read back and compare after writing
  --with-address      write/verify: also the file&apos;s IP address and Ethernet mode
  --allow-unshown     write: also values the window&apos;s controls cannot show and
                      ranges whose minimum is above their maximum
  --backup-dir DIR    write: where the backups go (default fieldmark-backup)
  --seconds N         record: how long
  --timeout MS        discover: how long to wait for answers (default 2000)
  -o PATH             read/report/record: the output file; a folder when there are
                      several sensors; read keeps a name ending in the extension of
                      --type and refuses one of another type
  --reply-timeout MS  commands with a TARGET: how long to wait for each reply
                      (default 2000)
  --json              one JSON object per sensor instead of plain lines
  -h, --help          this text
  --version           the program&apos;s version

Several sensors are handled in parallel; each ends with one summary line.
Progress goes to standard error when it is a terminal, one line per sensor;
results go to standard output.

Exit status: 0 all succeeded, 1 a sensor failed, timed out, refused or differed,
or its write was not confirmed; 2 bad usage, a bad file or a report that cannot be
written (nothing was sent).

Examples:
  fieldmark-cli discover
  fieldmark-cli info --host 192.168.1.20
  fieldmark-cli read --host 192.168.1.20 --type 20 -o hall.QZ20
  fieldmark-cli write --hosts fleet.txt hall.QZ20 --dry-run
  fieldmark-cli write --host 192.168.1.20 hall.QZ20 --confirm
  fieldmark-cli verify --host 192.168.1.20 --udp hall.QZ20 --json
  fieldmark-cli reboot --serial /dev/ttyUSB0 --baud 115200
  fieldmark-cli report hall.QZ20 -o hall.pdf
  fieldmark-cli record --host 192.168.1.20 --seconds 30 -o run1.fmrec
  fieldmark-cli replay-info run1.fmrec
  ssh site cat hall.QZ20 | fieldmark-cli verify --host 192.168.1.20 -

Ctrl+C during a command: the exchange in flight is finished, nothing more is sent,
and the summary says how far a write got (exit status 1).
</source>
        <translation>用法: fieldmark-cli 命令 [目标] [选项]

命令:
  discover [--timeout MS]               列出回应搜索的传感器
  info 目标                             型号、固件、序列号、日期
  read 目标 --type T -o 文件            读取全部参数并保存为工程文件
  write 目标 文件 [--dry-run | --confirm] [--no-verify] [--with-address]
                    [--allow-unshown] [--backup-dir 目录]
                                        先备份，再从工程文件写入全部参数，
                                        然后读回并比较
  verify 目标 文件 [--with-address]     读回并与工程文件比较
  reboot 目标                           重启传感器
  report 文件 -o PDF                    工程文件的配置报告
  record 目标 --seconds N -o 文件 [--type T]
                                        录制实时数据（.fmrec）
  replay-info 文件                      时长、圈数、点数、间隙
write、verify 和 report 的工程文件可以是 -：从标准输入读取。

目标:
  --host 地址         以太网上的传感器；可多次给出以连接多个传感器
  --hosts 文件        每行一个地址，# 开始注释
  --udp               与 --host/--hosts 一起: 使用 UDP 而不是 TCP
  --port N            与 --host/--hosts 一起: 传感器的端口（默认 8080）
  --serial 设备       串口上的传感器
  --baud N            与 --serial 一起: 串口速率（默认 576000）

选项（命令不接受的选项会被拒绝）:
  --type T            量程（米）: 5、10、20、30 或 50
                      read: 所保存文件的类型（必须给出）
                      record: 录制文件的量程（默认 50）
  --dry-run           write: 读取并比较，列出将更改的内容，不写入
  --confirm           write: 先比较，列出将更改的内容，写入前询问
                      （回答 y 即写入）；回答为标准输入的一行，工程来自
                      标准输入时为终端的一行
  --no-verify         write: 写入后不读回比较
  --with-address      write/verify: 也写入文件中的 IP 地址和以太网模式
  --allow-unshown     write: 也写入窗口控件无法显示的值，以及最小值大于
                      最大值的范围
  --backup-dir 目录   write: 备份保存位置（默认 fieldmark-backup）
  --seconds N         record: 录制时长
  --timeout MS        discover: 等待回应的时间（默认 2000）
  -o 路径             read/report/record: 输出文件；多个传感器时为文件夹；
                      read 保留以 --type 的扩展名结尾的文件名，
                      拒绝以其他类型的扩展名结尾的文件名
  --reply-timeout MS  带目标的命令: 每个应答的等待时间
                      （默认 2000）
  --json              每个传感器输出一个 JSON 对象，而不是普通文本行
  -h, --help          本说明
  --version           程序的版本

多个传感器并行处理；每个传感器最后输出一行总结。
标准错误为终端时在其上显示进度，每个传感器一行；
结果输出到标准输出。

退出状态: 0 全部成功，1 有传感器失败、超时、拒绝或不一致，
或其写入未被确认；2 用法错误、文件错误或报告无法写入（未发送任何内容）。

示例:
  fieldmark-cli discover
  fieldmark-cli info --host 192.168.1.20
  fieldmark-cli read --host 192.168.1.20 --type 20 -o hall.QZ20
  fieldmark-cli write --hosts fleet.txt hall.QZ20 --dry-run
  fieldmark-cli write --host 192.168.1.20 hall.QZ20 --confirm
  fieldmark-cli verify --host 192.168.1.20 --udp hall.QZ20 --json
  fieldmark-cli reboot --serial /dev/ttyUSB0 --baud 115200
  fieldmark-cli report hall.QZ20 -o hall.pdf
  fieldmark-cli record --host 192.168.1.20 --seconds 30 -o run1.fmrec
  fieldmark-cli replay-info run1.fmrec
  ssh site cat hall.QZ20 | fieldmark-cli verify --host 192.168.1.20 -

命令执行中按 Ctrl+C: 完成正在进行的一次交换后不再发送任何内容，
总结中说明写入进行到哪一步（退出状态 1）。
</translation>
    </message>
    <message>
        <source>--dry-run writes nothing, so there is nothing to --confirm; give one of them</source>
        <translation>--dry-run 不写入任何内容，因此没有可 --confirm 的内容；请只给出其中一个</translation>
    </message>
    <message>
        <source>cannot save into %1: not writable</source>
        <translation>无法保存到 %1: 不可写入</translation>
    </message>
    <message>
        <source>cannot save into %1: no such folder</source>
        <translation>无法保存到 %1: 没有此文件夹</translation>
    </message>
</context>
<context>
    <name>CompareWrite</name>
    <message>
        <source>Compare and Write…</source>
        <translation>比较并写入…</translation>
    </message>
    <message>
        <source>Read the sensor, show what writing the project would change, and write only after you confirm</source>
        <translation>读取传感器，显示写入工程将更改的内容，确认后才写入</translation>
    </message>
    <message>
        <source>Restore Last Backup…</source>
        <translation>恢复上次备份…</translation>
    </message>
    <message>
        <source>Open what the sensor held before the last &quot;Compare and Write…&quot; and write it back after the same comparison</source>
        <translation>打开上次“比较并写入…”之前传感器中的内容，经过同样的比较后写回</translation>
    </message>
    <message>
        <source>Restore Last Backup</source>
        <translation>恢复上次备份</translation>
    </message>
    <message>
        <source>There is no backup in %1 yet: &quot;Compare and Write…&quot; keeps one before it writes.</source>
        <translation>%1 中还没有备份：“比较并写入…”在写入前会保存一个备份。</translation>
    </message>
    <message>
        <source>Compare and Write</source>
        <translation>比较并写入</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>未写入任何内容。</translation>
    </message>
    <message>
        <source>The sensor already holds the project: nothing to write.</source>
        <translation>传感器中已是该工程：无需写入。</translation>
    </message>
    <message>
        <source>… and %1 more (the verification window lists them all)</source>
        <translation>……还有 %1 项（校验窗口列出全部）</translation>
    </message>
    <message numerus="yes">
        <source>Writing the project changes %n value(s) on the sensor:</source>
        <translation>
            <numerusform>写入工程将更改传感器上的 %n 个值：</numerusform>
        </translation>
    </message>
    <message>
        <source>What the sensor holds now is kept as a backup first.</source>
        <translation>写入前先将传感器当前的内容保存为备份。</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>What the sensor holds could not be read completely.</source>
        <translation>未能完整读取传感器中的内容。</translation>
    </message>
    <message>
        <source>The backup folder %1 could not be made.</source>
        <translation>无法创建备份文件夹 %1。</translation>
    </message>
    <message>
        <source>The backup %1 could not be saved:
%2</source>
        <translation>无法保存备份 %1：
%2</translation>
    </message>
    <message>
        <source>The connection to the sensor ended while the question was open.</source>
        <translation>询问框打开期间与传感器的连接已结束。</translation>
    </message>
</context>
<context>
    <name>ConfigReport</name>
    <message>
        <source>Polygon</source>
        <translation type="vanished">多边形</translation>
    </message>
    <message>
        <source>Arc</source>
        <translation type="vanished">圆弧</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation type="vanished">矩形</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation type="vanished">直线</translation>
    </message>
    <message>
        <source>Fan</source>
        <translation type="vanished">扇形</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation type="vanished">比例</translation>
    </message>
    <message>
        <source>Shape %1</source>
        <translation>形状 %1</translation>
    </message>
    <message>
        <source>Configuration report</source>
        <translation>配置报告</translation>
    </message>
    <message>
        <source>Configuration report: %1</source>
        <translation>配置报告：%1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>第 %1 页，共 %2 页</translation>
    </message>
    <message>
        <source>Configuration Report</source>
        <translation>配置报告</translation>
    </message>
    <message>
        <source>(not saved)</source>
        <translation>（未保存）</translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation>%1米</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation>未知（%1）</translation>
    </message>
    <message>
        <source>Project file</source>
        <translation>工程文件</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>设备类型</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>生成时间</translation>
    </message>
    <message>
        <source>SHA-256 of the project file</source>
        <translation type="vanished">工程文件的 SHA-256</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>工程</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>传感器</translation>
    </message>
    <message>
        <source>No sensor was connected.</source>
        <translation>未连接传感器。</translation>
    </message>
    <message>
        <source>Last verification</source>
        <translation>最近一次校验</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>None since the program started.</source>
        <translation>程序启动以来没有校验。</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Cases</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>This project is empty: no case has an area.</source>
        <translation>此工程为空：没有任何通道含有区域。</translation>
    </message>
    <message>
        <source>Cases with areas: %1</source>
        <translation>含有区域的通道：%1</translation>
    </message>
    <message>
        <source>Rows marked * hold values that cannot be sent to the sensor as shown; each case lists them under its tables.</source>
        <translation>标有 * 的行含有无法按所示数值发送给传感器的值；每个通道在其表格下方列出这些值。</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP地址</translation>
    </message>
    <message>
        <source>Case %1</source>
        <translation>通道 %1</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Out %1: %2</source>
        <translation>输出 %1：%2</translation>
    </message>
    <message>
        <source>%1, no points</source>
        <translation>%1，没有点</translation>
    </message>
    <message>
        <source>Out %1, point %2: %3</source>
        <translation>输出 %1 第 %2 点：%3</translation>
    </message>
    <message>
        <source>%1 mm (grid step)</source>
        <translation>%1 mm（网格间距）</translation>
    </message>
    <message>
        <source>The report could not be drawn.</source>
        <translation>无法生成报告。</translation>
    </message>
    <message>
        <source>SHA-256 of the file %1, of its bytes as saved (what sha256sum prints for it):</source>
        <translation>文件 %1 按保存的字节计算的 SHA-256（与 sha256sum 对该文件的输出相同）：</translation>
    </message>
    <message>
        <source>The project has changes that are not saved in %1. SHA-256 of the project as it would be saved:</source>
        <translation>工程有尚未保存到 %1 的修改。以下是工程按将要保存的内容计算的 SHA-256：</translation>
    </message>
    <message>
        <source>The file %1 cannot be read. SHA-256 of the project as it would be saved:</source>
        <translation>无法读取文件 %1。以下是工程按将要保存的内容计算的 SHA-256：</translation>
    </message>
    <message>
        <source>The project has not been saved. SHA-256 of the project as it would be saved:</source>
        <translation>工程尚未保存。以下是工程按将要保存的内容计算的 SHA-256：</translation>
    </message>
</context>
<context>
    <name>Confirmations</name>
    <message>
        <source>--confirm asks on the terminal when the project comes from standard input, and there is no terminal</source>
        <translation>工程来自标准输入时 --confirm 在终端上询问，但没有终端</translation>
    </message>
    <message>
        <source>yes</source>
        <comment>the word that confirms a write</comment>
        <translation>是</translation>
    </message>
</context>
<context>
    <name>ConnectionManager</name>
    <message>
        <source>Serial Open error</source>
        <translation>串口打开失败</translation>
    </message>
    <message>
        <source>Connected to %1 : %2, %3, %4, %5, %6</source>
        <translation>连接到 %1 : %2, %3, %4, %5, %6</translation>
    </message>
    <message>
        <source>Ethernet Open error</source>
        <translation>以太网连接失败</translation>
    </message>
    <message>
        <source>Connect%1:8080</source>
        <translation>连接到%1:8080</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The project has changes that are not saved.
Connecting reads the sensor&apos;s settings and replaces them.</source>
        <translation>工程有未保存的修改。
连接时将读取传感器的设置并替换这些修改。</translation>
    </message>
    <message>
        <source>Read the sensor&apos;s settings</source>
        <translation>读取传感器设置</translation>
    </message>
    <message>
        <source>Connect without reading</source>
        <translation>连接但不读取</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Open error</source>
        <translation>打开错误</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>正在连接 %1</translation>
    </message>
    <message>
        <source>Connected to %1 at %2 baud</source>
        <translation>已连接 %1，波特率 %2</translation>
    </message>
    <message>
        <source>Connected to %1 over UDP</source>
        <translation>已通过 UDP 连接 %1</translation>
    </message>
    <message>
        <source>Connected to %1 over TCP</source>
        <translation>已通过 TCP 连接 %1</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>连接已断开</translation>
    </message>
    <message>
        <source>Connection lost — reconnecting (%1)</source>
        <translation>连接已断开 — 正在重新连接 (%1)</translation>
    </message>
    <message>
        <source>Reconnect automatically</source>
        <translation>自动重新连接</translation>
    </message>
    <message>
        <source>The connection was lost before the transfer ended; it is not complete.
When the sensor is back, read or write all again.</source>
        <translation type="vanished">传输结束前连接已断开，传输未完成。
传感器恢复后，请重新全部读取或全部写入。</translation>
    </message>
    <message>
        <source>The sensor did not come back within 5 minutes; the connection is closed.
Connect again once it can be reached.</source>
        <translation>传感器在 5 分钟内未恢复，连接已关闭。
传感器可以访问后请重新连接。</translation>
    </message>
    <message>
        <source>A different sensor answered at %1.
Live data stays off; nothing was read or written. Read its settings, or disconnect.</source>
        <translation>%1 处应答的是另一台传感器。
实时数据保持关闭，未读取也未写入任何内容。请读取它的设置，或断开连接。</translation>
    </message>
    <message>
        <source>No permission to open %1: another program may be using it. Close that program and connect again.</source>
        <translation>没有权限打开 %1：可能有其他程序正在使用它。请关闭该程序后重新连接。</translation>
    </message>
    <message>
        <source>No permission to open %1.
The user must belong to the group &quot;%2&quot; that owns the device (for example: sudo usermod -aG %2 $USER), then log out and in again.</source>
        <translation>没有权限打开 %1。
用户必须属于拥有该设备的组“%2”（例如：sudo usermod -aG %2 $USER），然后注销并重新登录。</translation>
    </message>
    <message>
        <source>The connection was closed before the transfer ended; it is not complete.
%1</source>
        <translation>传输结束前连接已关闭，传输未完成。
%1</translation>
    </message>
    <message>
        <source>The connection was lost before the transfer ended; it is not complete.
%1
When the sensor is back, read or write all again.</source>
        <translation>传输结束前连接已断开，传输未完成。
%1
传感器恢复后，请重新全部读取或写入。</translation>
    </message>
    <message>
        <source>Connection to %1 lost</source>
        <translation>与 %1 的连接已断开</translation>
    </message>
    <message>
        <source>The sensor at %1 did not accept the connection; nothing was read.
Fieldmark keeps trying until it answers or &quot;DisConnection&quot; is chosen.</source>
        <translation>%1 处的传感器未接受连接；未读取任何数据。
Fieldmark 会继续尝试，直到传感器应答或选择“断开设备”。</translation>
    </message>
</context>
<context>
    <name>CornerCsvReader</name>
    <message>
        <source>Line %1: two numbers (x and y) were expected.</source>
        <translation>第 %1 行：应为两个数（x 和 y）。</translation>
    </message>
    <message>
        <source>The file holds more than %1 corners.</source>
        <translation>文件中的角点超过 %1 个。</translation>
    </message>
    <message>
        <source>The file holds no corners.</source>
        <translation>文件中没有角点。</translation>
    </message>
    <message>
        <source>The file holds the corners of %1 areas, none of them of case %2, Out %3.</source>
        <translation>文件包含 %1 个区域的角点，其中没有通道 %2 输出 %3 的区域。</translation>
    </message>
</context>
<context>
    <name>Create</name>
    <message>
        <source>Welcome to Fieldmark</source>
        <translation>欢迎使用Fieldmark</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Open Project file</source>
        <translation>打开工程文件</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>以太网</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Sensor search</source>
        <translation>搜索传感器</translation>
    </message>
</context>
<context>
    <name>DATA_TABLE</name>
    <message>
        <source>Step</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Distance[mm]</source>
        <translation>距离[mm]</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>反光强度</translation>
    </message>
    <message>
        <source>Angle [°]</source>
        <translation>角度[°]</translation>
    </message>
    <message>
        <source>Timestamp:</source>
        <translation>时间戳:</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>FIELDMARK_DISCOVERY_TARGET is &quot;%1&quot;, which is not an IPv4 address and a port such as 127.0.0.1:1900. No search was sent.</source>
        <translation>FIELDMARK_DISCOVERY_TARGET 为 &quot;%1&quot;，不是 IPv4 地址加端口（例如 127.0.0.1:1900）。未发送搜索。</translation>
    </message>
</context>
<context>
    <name>DxfReader</name>
    <message>
        <source>The file is a binary DXF; save the drawing as ASCII DXF.</source>
        <translation>该文件是二进制 DXF；请将图纸另存为 ASCII DXF。</translation>
    </message>
    <message>
        <source>Line %1: a group code was expected, the file is damaged.</source>
        <translation>第 %1 行：此处应为组码，文件已损坏。</translation>
    </message>
    <message>
        <source>Line %1: the %2 holds a number that cannot be read.</source>
        <translation>第 %1 行：%2 中有无法读取的数字。</translation>
    </message>
    <message>
        <source>Line %1: the %2 has curved edges (bulges), which cannot be imported; explode the arcs into straight edges first.</source>
        <translation>第 %1 行：%2 含有弧形边（凸度），无法导入；请先将圆弧分解为直线边。</translation>
    </message>
    <message>
        <source>The drawing holds more than %1 vertices.</source>
        <translation>图纸中的顶点超过 %1 个。</translation>
    </message>
    <message>
        <source>Line %1: the POLYLINE is a mesh, which cannot be imported.</source>
        <translation>第 %1 行：该 POLYLINE 是网格，无法导入。</translation>
    </message>
    <message>
        <source>Line %1: the POLYLINE does not end with SEQEND, the file is damaged.</source>
        <translation>第 %1 行：该 POLYLINE 没有以 SEQEND 结束，文件已损坏。</translation>
    </message>
    <message>
        <source>Line %1: the LINE holds a number that cannot be read.</source>
        <translation>第 %1 行：LINE 中有无法读取的数字。</translation>
    </message>
    <message>
        <source>Line %1: the LINE lacks an end point, the file is damaged.</source>
        <translation>第 %1 行：LINE 缺少端点，文件已损坏。</translation>
    </message>
    <message>
        <source>The drawing holds more than %1 LINEs.</source>
        <translation>图纸中的 LINE 超过 %1 条。</translation>
    </message>
    <message>
        <source>Line %1: the drawing holds a %2, which cannot be imported. Only closed polylines (LWPOLYLINE, POLYLINE) and chains of LINEs can.</source>
        <translation>第 %1 行：图纸中含有 %2，无法导入。只能导入闭合多段线（LWPOLYLINE、POLYLINE）和首尾相连的 LINE。</translation>
    </message>
</context>
<context>
    <name>EDIT_CONTROL</name>
    <message>
        <source>Polygon</source>
        <translation type="vanished">多边形</translation>
    </message>
    <message>
        <source>Arc</source>
        <translation type="vanished">圆弧</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation type="vanished">矩形</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation type="vanished">直线</translation>
    </message>
    <message>
        <source>Fan</source>
        <translation type="vanished">扇形</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation type="vanished">比例</translation>
    </message>
    <message>
        <source>Corners placed freely. Drag the handle at the sensor out to add a corner; right-click a corner, or select it and press Delete, to remove it.</source>
        <translation>顶点可自由放置。从传感器处的手柄拖出即可添加顶点；右键单击顶点，或选中后按 Delete 键，即可删除。</translation>
    </message>
    <message>
        <source>A sector of a circle around the sensor: drag either handle on its rim to set the radius and the angle of that edge.</source>
        <translation>以传感器为圆心的扇区：拖动圆周上的任一手柄，设置半径和该边的角度。</translation>
    </message>
    <message>
        <source>A rectangle with sides along the axes: drag a corner and the others follow.</source>
        <translation>各边与坐标轴平行的矩形：拖动一个顶点，其他顶点随之移动。</translation>
    </message>
    <message>
        <source>The previous output&apos;s area, cut straight across at the distance ahead set by the bar handle.</source>
        <translation>前一输出的区域，在条形手柄设定的前方距离处横向截断。</translation>
    </message>
    <message>
        <source>The previous output&apos;s area within the radius around the sensor set by the bar handle.</source>
        <translation>前一输出的区域中，位于条形手柄设定的传感器周围半径以内的部分。</translation>
    </message>
    <message>
        <source>The previous output&apos;s area scaled to the height set by the bar handle.</source>
        <translation>前一输出的区域，按条形手柄设定的高度缩放。</translation>
    </message>
    <message>
        <source>Out 1 has no output before it to derive from; Out 2 and Out 3 offer it.</source>
        <translation>输出1之前没有可依靠的输出；输出2和输出3提供此形状。</translation>
    </message>
    <message>
        <source>It comes only with a project file or from the sensor and cannot be chosen here.</source>
        <translation>此形状只能来自工程文件或传感器，不能在此选择。</translation>
    </message>
    <message>
        <source>Write All asks before sending it.</source>
        <translation>下载数据前会先询问。</translation>
    </message>
</context>
<context>
    <name>EditHints</name>
    <message>
        <source>Drag a handle to move a corner; the wheel zooms.
Polygon: drag the handle at the sensor out to add a corner; right-click a corner, or select it and press Delete, to remove it.</source>
        <translation>拖动手柄可移动顶点；滚轮可缩放。
多边形：从传感器处的手柄拖出即可添加顶点；右键单击顶点，或选中后按 Delete 键，即可删除。</translation>
    </message>
    <message>
        <source>Polygon: drag from the sensor to add a corner, right-click a corner to delete it</source>
        <translation>多边形：从传感器处拖出可添加顶点，右键单击顶点可删除</translation>
    </message>
</context>
<context>
    <name>EthnertSetting</name>
    <message>
        <source>Ethnert Setting</source>
        <translation>以太网设置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Sensor search</source>
        <translation>搜索传感器</translation>
    </message>
</context>
<context>
    <name>GeometryExchange</name>
    <message>
        <source>Export View…</source>
        <translation>导出视图…</translation>
    </message>
    <message>
        <source>Save the field view as a PNG picture or an SVG drawing</source>
        <translation>将视野视图保存为 PNG 图片或 SVG 图形</translation>
    </message>
    <message>
        <source>Export Scan…</source>
        <translation>导出扫描…</translation>
    </message>
    <message>
        <source>Save the revolution on the screen as a CSV table</source>
        <translation>将屏幕上的一圈扫描保存为 CSV 表格</translation>
    </message>
    <message>
        <source>Export Areas…</source>
        <translation>导出区域…</translation>
    </message>
    <message>
        <source>Save the current case&apos;s three areas as a DXF drawing or a CSV table</source>
        <translation>将当前通道的三个区域保存为 DXF 图纸或 CSV 表格</translation>
    </message>
    <message>
        <source>Export All Areas…</source>
        <translation>导出全部区域…</translation>
    </message>
    <message>
        <source>Save the areas of all 64 cases as a DXF drawing or a CSV table</source>
        <translation>将全部 64 个通道的区域保存为 DXF 图纸或 CSV 表格</translation>
    </message>
    <message>
        <source>Import Area…</source>
        <translation>导入区域…</translation>
    </message>
    <message>
        <source>Replace the current output&apos;s area with an outline from a DXF drawing or a CSV table</source>
        <translation>用 DXF 图纸或 CSV 表格中的轮廓替换当前输出的区域</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The file could not be written:
%1

%2</source>
        <translation>无法写入文件：
%1

%2</translation>
    </message>
    <message>
        <source>Export View</source>
        <translation>导出视图</translation>
    </message>
    <message>
        <source>SVG drawings (*.svg)</source>
        <translation>SVG 图形 (*.svg)</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG 图片 (*.png)</translation>
    </message>
    <message>
        <source>Scale 1:%1 · millimetres · grid %2 mm · sensor at (0, 0), +y forward</source>
        <translation>比例 1:%1 · 单位毫米 · 网格 %2 mm · 传感器位于 (0, 0)，+y 为前方</translation>
    </message>
    <message>
        <source>Export Scan</source>
        <translation>导出扫描</translation>
    </message>
    <message>
        <source>There is no revolution to export yet: connect to a sensor and switch on the distance display, or open a recording.</source>
        <translation>还没有可导出的扫描：请连接传感器并打开距离显示，或打开一段录制。</translation>
    </message>
    <message>
        <source>CSV tables (*.csv)</source>
        <translation>CSV 表格 (*.csv)</translation>
    </message>
    <message>
        <source>Export All Areas</source>
        <translation>导出全部区域</translation>
    </message>
    <message>
        <source>Export Areas</source>
        <translation>导出区域</translation>
    </message>
    <message>
        <source>DXF drawings (*.dxf);;CSV tables (*.csv)</source>
        <translation>DXF 图纸 (*.dxf);;CSV 表格 (*.csv)</translation>
    </message>
    <message>
        <source>Import Area</source>
        <translation>导入区域</translation>
    </message>
    <message>
        <source>Drawings and tables (*.dxf *.csv);;DXF drawings (*.dxf);;CSV tables (*.csv)</source>
        <translation>图纸和表格 (*.dxf *.csv);;DXF 图纸 (*.dxf);;CSV 表格 (*.csv)</translation>
    </message>
    <message>
        <source>The file could not be opened:
%1

%2</source>
        <translation>无法打开文件：
%1

%2</translation>
    </message>
    <message>
        <source>The drawing holds no closed outline: close the polyline, or draw the lines end to end back to the start.</source>
        <translation>图纸中没有闭合轮廓：请闭合多段线，或将直线首尾相连回到起点。</translation>
    </message>
    <message>
        <source>The drawing holds %1 closed outlines; keep only the one to import.</source>
        <translation>图纸中有 %1 个闭合轮廓；请只保留要导入的那一个。</translation>
    </message>
    <message>
        <source>%1 cannot be imported.

%2</source>
        <translation>无法导入 %1。

%2</translation>
    </message>
</context>
<context>
    <name>LiveRecorder</name>
    <message>
        <source>Record live data</source>
        <translation>录制实时数据</translation>
    </message>
    <message>
        <source>Fieldmark recording (*.fmrec)</source>
        <translation>Fieldmark 录制文件 (*.fmrec)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录制</translation>
    </message>
    <message>
        <source>%1, %2 revolutions, %3 MB</source>
        <translation>%1，%2 圈，%3 MB</translation>
    </message>
    <message>
        <source>Recording paused (no link): %1</source>
        <translation>录制已暂停（无连接）：%1</translation>
    </message>
    <message>
        <source>Recording: %1</source>
        <translation>正在录制：%1</translation>
    </message>
    <message>
        <source>a serial line</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>Ethernet over UDP</source>
        <translation>以太网 UDP</translation>
    </message>
    <message>
        <source>Ethernet over TCP</source>
        <translation>以太网 TCP</translation>
    </message>
    <message>
        <source>The new link is %1: the recording continues in %2 (up to now: %3)</source>
        <translation>新的连接为%1：录制继续写入 %2（此前的内容在 %3）</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建文件</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>View</source>
        <translation>视窗</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Interfaces</source>
        <translation>接口</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Data Table</source>
        <translation>数据列表</translation>
    </message>
    <message>
        <source>Timestamp:</source>
        <translation>时间戳:</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Distance[mm]</source>
        <translation>距离[mm]</translation>
    </message>
    <message>
        <source>Intensity</source>
        <comment>data table column</comment>
        <translation>反光强度</translation>
    </message>
    <message>
        <source>Sensor Setting</source>
        <translation>传感器设定</translation>
    </message>
    <message>
        <source>Control Mode</source>
        <translation>传感器控制方式</translation>
    </message>
    <message>
        <source>IO Interface</source>
        <translation type="vanished">IO接口控制</translation>
    </message>
    <message>
        <source>RS232 Interface</source>
        <translation type="vanished">RS232通信控制</translation>
    </message>
    <message>
        <source>RS485 Interface</source>
        <translation type="vanished">RS485通信控制</translation>
    </message>
    <message>
        <source>CAN Interface</source>
        <translation type="vanished">CAN总线控制</translation>
    </message>
    <message>
        <source>Modbus Interface</source>
        <translation type="vanished">Modbus协议控制</translation>
    </message>
    <message>
        <source>RS232 BaudRate</source>
        <translation>RS232通信波特率</translation>
    </message>
    <message>
        <source>RS232 Verify</source>
        <translation>RS232通信校验位</translation>
    </message>
    <message>
        <source>None</source>
        <translation type="vanished">无校验</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation type="vanished">奇校验</translation>
    </message>
    <message>
        <source>Even</source>
        <translation type="vanished">偶校验</translation>
    </message>
    <message>
        <source>RS232 StopBit</source>
        <translation>RS232通信停止位</translation>
    </message>
    <message>
        <source>Stop 1Bit</source>
        <translation type="vanished">停止位1Bit</translation>
    </message>
    <message>
        <source>Stop 1.5Bit</source>
        <translation type="vanished">停止位1.5Bit</translation>
    </message>
    <message>
        <source>Stop 2Bit</source>
        <translation type="vanished">停止位2Bit</translation>
    </message>
    <message>
        <source>RS485 ID(1-127)</source>
        <translation>RS485地址(1-127)</translation>
    </message>
    <message>
        <source>RS485 BaudRate</source>
        <translation>RS485通信波特率</translation>
    </message>
    <message>
        <source>RS485 Verify</source>
        <translation>RS485通信校验位</translation>
    </message>
    <message>
        <source>RS485 StopBit</source>
        <translation>RS485通信停止位</translation>
    </message>
    <message>
        <source>CAN ID(1-127)</source>
        <translation>CAN总线地址(1-127)</translation>
    </message>
    <message>
        <source>CAN BaudRate</source>
        <translation>CAN总线波特率</translation>
    </message>
    <message>
        <source>Output Logic</source>
        <translation>传感器输出逻辑</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation type="vanished">常闭方式</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation type="vanished">常开方式</translation>
    </message>
    <message>
        <source>Motor SpeedRatio</source>
        <translation>扫描电机速度</translation>
    </message>
    <message>
        <source>MotorSync Mode</source>
        <translation>扫描电机同步方式</translation>
    </message>
    <message>
        <source>Independent</source>
        <translation>独立模式</translation>
    </message>
    <message>
        <source>Master</source>
        <translation type="vanished">主机模式</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation type="vanished">从机模式</translation>
    </message>
    <message>
        <source>MotorSync Angle</source>
        <translation>扫描电机同步角度</translation>
    </message>
    <message>
        <source>0 deg</source>
        <translation type="vanished">0度</translation>
    </message>
    <message>
        <source>90 deg</source>
        <translation type="vanished">90度</translation>
    </message>
    <message>
        <source>180 deg</source>
        <translation type="vanished">180度</translation>
    </message>
    <message>
        <source>270 deg</source>
        <translation type="vanished">270度</translation>
    </message>
    <message>
        <source>Install Direction</source>
        <translation>传感器安装方式</translation>
    </message>
    <message>
        <source>Forward Install</source>
        <translation type="vanished">正向安装</translation>
    </message>
    <message>
        <source>Inverted Install</source>
        <translation type="vanished">倒立安装</translation>
    </message>
    <message>
        <source>Sensor Zero Value</source>
        <translation>传感器扫描零位点值</translation>
    </message>
    <message>
        <source>Ethernet Mode</source>
        <translation>以太网模式接口</translation>
    </message>
    <message>
        <source>TCP Server</source>
        <translation type="vanished">TCP服务器</translation>
    </message>
    <message>
        <source>UDP Mode</source>
        <translation type="vanished">UDP模式</translation>
    </message>
    <message>
        <source>Sensor Scan frequency</source>
        <translation>激光扫描频率</translation>
    </message>
    <message>
        <source>Sensor Scan Degree</source>
        <translation>激光角度分辨率</translation>
    </message>
    <message>
        <source>0.1 degree</source>
        <translation type="vanished">0.1度</translation>
    </message>
    <message>
        <source>0.2 degree</source>
        <translation type="vanished">0.2度</translation>
    </message>
    <message>
        <source>Scan Filter Level</source>
        <translation>采样噪声过滤等级</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation type="vanished">简单</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation type="vanished">中等</translation>
    </message>
    <message>
        <source>Strict</source>
        <translation type="vanished">严格</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>以太网IP地址:</translation>
    </message>
    <message>
        <source>Edition Controls</source>
        <translation>编辑控制</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Regions</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>通道参数</translation>
    </message>
    <message>
        <source>On Delay</source>
        <translation>打开延迟</translation>
    </message>
    <message>
        <source>Off Delay</source>
        <translation>关闭延迟</translation>
    </message>
    <message>
        <source>Hysteresis</source>
        <translation>关闭滞后比例</translation>
    </message>
    <message>
        <source>Detection Size</source>
        <translation>检测物体大小</translation>
    </message>
    <message>
        <source>CaseChannel</source>
        <translation>智能选择</translation>
    </message>
    <message>
        <source>Dgree Range</source>
        <translation>驱动转角范围</translation>
    </message>
    <message>
        <source>Speed Range</source>
        <translation>车辆速度范围</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>车辆通道组别</translation>
    </message>
    <message>
        <source>Type 0</source>
        <translation type="vanished">通道组0</translation>
    </message>
    <message>
        <source>Type 1</source>
        <translation type="vanished">通道组1</translation>
    </message>
    <message>
        <source>Type 2</source>
        <translation type="vanished">通道组2</translation>
    </message>
    <message>
        <source>Type 3</source>
        <translation type="vanished">通道组3</translation>
    </message>
    <message>
        <source>Type 4</source>
        <translation type="vanished">通道组4</translation>
    </message>
    <message>
        <source>Out 1</source>
        <translation>输出1</translation>
    </message>
    <message>
        <source>Dependent</source>
        <translation>依靠模式</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>坐标</translation>
    </message>
    <message>
        <source>Controls XY</source>
        <translation>X/Y坐标</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>点数</translation>
    </message>
    <message>
        <source>X [mm]</source>
        <translation>X坐标[mm]</translation>
    </message>
    <message>
        <source>Y [mm]</source>
        <translation>Y坐标[mm]</translation>
    </message>
    <message>
        <source>Controls Polar</source>
        <translation>角度距离</translation>
    </message>
    <message>
        <source>R [mm]</source>
        <translation>距离[mm]</translation>
    </message>
    <message>
        <source>Th [deg]</source>
        <translation>角度[deg]</translation>
    </message>
    <message>
        <source>Teaching</source>
        <translation>自学习</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Corner</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方法</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Distance Offset</source>
        <translation>抵消距离</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Simplify The Result</source>
        <translation>简单采样</translation>
    </message>
    <message>
        <source>Start Teach</source>
        <translation>开始自学习</translation>
    </message>
    <message>
        <source>Out 2</source>
        <translation>输出2</translation>
    </message>
    <message>
        <source>Out 3</source>
        <translation>输出3</translation>
    </message>
    <message>
        <source>IO Simulation</source>
        <comment>dock title</comment>
        <translation>IO端口仿真</translation>
    </message>
    <message>
        <source>Input Simulation</source>
        <translation>输入端口仿真</translation>
    </message>
    <message>
        <source>Output Simulation</source>
        <translation>输出端口仿真</translation>
    </message>
    <message>
        <source>Fault Simulation</source>
        <translation>异常状态仿真</translation>
    </message>
    <message>
        <source>Simulation CaseChannel</source>
        <translation>智能选择仿真</translation>
    </message>
    <message>
        <source>Dgree</source>
        <translation>驱动转角</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>车辆速度</translation>
    </message>
    <message>
        <source>Operation</source>
        <comment>IO simulation</comment>
        <translation>车辆操作模式</translation>
    </message>
    <message>
        <source>Type 0</source>
        <comment>IO simulation</comment>
        <translation>操作模式0</translation>
    </message>
    <message>
        <source>Type 1</source>
        <comment>IO simulation</comment>
        <translation>操作模式1</translation>
    </message>
    <message>
        <source>Type 2</source>
        <comment>IO simulation</comment>
        <translation>操作模式2</translation>
    </message>
    <message>
        <source>Type 3</source>
        <comment>IO simulation</comment>
        <translation>操作模式3</translation>
    </message>
    <message>
        <source>Type 4</source>
        <comment>IO simulation</comment>
        <translation>操作模式4</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>menu action</comment>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪贴</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>App Settings</source>
        <translation>应用设置</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>强度</translation>
    </message>
    <message>
        <source>Edition</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>监控</translation>
    </message>
    <message>
        <source>IO Simulation</source>
        <translation>输入输出仿真</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>以太网</translation>
    </message>
    <message>
        <source>Read All Setting</source>
        <translation>上传数据</translation>
    </message>
    <message>
        <source>Write All Setting</source>
        <translation>下载数据</translation>
    </message>
    <message>
        <source>Sensor Information</source>
        <translation>传感器信息</translation>
    </message>
    <message>
        <source>Soft Reboot</source>
        <translation>重启设备</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>指南</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>连接设备</translation>
    </message>
    <message>
        <source>DisConnection</source>
        <translation>断开设备</translation>
    </message>
    <message>
        <source>Serial Setting</source>
        <translation>串口设置</translation>
    </message>
    <message>
        <source>Ethernet Setting</source>
        <translation>以太网设置</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Disp Cloud</source>
        <translation>点云显示</translation>
    </message>
    <message>
        <source>Disp Line</source>
        <translation>线条显示</translation>
    </message>
    <message>
        <source>Disp Graph</source>
        <translation>图形显示</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The application
Do you want to discard your changes?</source>
        <translation>关于应用程序
您修改了数据直接退出而不保存？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="vanished">错误</translation>
    </message>
    <message>
        <source>FileError</source>
        <translation type="vanished">文件损坏</translation>
    </message>
    <message>
        <source>The application
Do you want to discard your changes?</source>
        <comment>new project</comment>
        <translation>关于应用程序
您修改了数据直接改变而不保存？</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Export Report…</source>
        <translation>导出报告…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>打印…</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录制</translation>
    </message>
    <message>
        <source>Record the live data into a file</source>
        <translation>将实时数据录制到文件</translation>
    </message>
    <message>
        <source>Open Recording…</source>
        <translation>打开录制文件…</translation>
    </message>
    <message>
        <source>Change Range…</source>
        <translation>更改量程…</translation>
    </message>
</context>
<context>
    <name>ManualOpener</name>
    <message>
        <source>Manual</source>
        <translation>指南</translation>
    </message>
    <message>
        <source>The manual was not found. Looked for:
%1</source>
        <translation>未找到指南。已查找：
%1</translation>
    </message>
    <message>
        <source>The desktop could not open the manual %1.
Install a PDF viewer or open the file by hand.</source>
        <translation type="vanished">桌面无法打开指南 %1。
请安装 PDF 阅读器，或手动打开该文件。</translation>
    </message>
    <message>
        <source>The desktop could not open the manual %1.
Install a PDF viewer or open the file by hand. Looked for:
%2</source>
        <translation>桌面无法打开指南 %1。
请安装 PDF 阅读器，或手动打开该文件。已查找：
%2</translation>
    </message>
</context>
<context>
    <name>ParameterChoices</name>
    <message>
        <source>IO Interface</source>
        <translation>IO接口控制</translation>
    </message>
    <message>
        <source>RS232 Interface</source>
        <translation>RS232通信控制</translation>
    </message>
    <message>
        <source>RS485 Interface</source>
        <translation>RS485通信控制</translation>
    </message>
    <message>
        <source>CAN Interface</source>
        <translation>CAN总线控制</translation>
    </message>
    <message>
        <source>Modbus Interface</source>
        <translation>Modbus协议控制</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无校验</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇校验</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶校验</translation>
    </message>
    <message>
        <source>Stop 1Bit</source>
        <translation>停止位1Bit</translation>
    </message>
    <message>
        <source>Stop 1.5Bit</source>
        <translation>停止位1.5Bit</translation>
    </message>
    <message>
        <source>Stop 2Bit</source>
        <translation>停止位2Bit</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>常闭方式</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>常开方式</translation>
    </message>
    <message>
        <source>Independent</source>
        <translation>独立模式</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>主机模式</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>从机模式</translation>
    </message>
    <message>
        <source>0 deg</source>
        <translation>0度</translation>
    </message>
    <message>
        <source>90 deg</source>
        <translation>90度</translation>
    </message>
    <message>
        <source>180 deg</source>
        <translation>180度</translation>
    </message>
    <message>
        <source>270 deg</source>
        <translation>270度</translation>
    </message>
    <message>
        <source>Forward Install</source>
        <translation>正向安装</translation>
    </message>
    <message>
        <source>Inverted Install</source>
        <translation>倒立安装</translation>
    </message>
    <message>
        <source>TCP Server</source>
        <translation>TCP服务器</translation>
    </message>
    <message>
        <source>UDP Mode</source>
        <translation>UDP模式</translation>
    </message>
    <message>
        <source>0.1 degree</source>
        <translation>0.1度</translation>
    </message>
    <message>
        <source>0.2 degree</source>
        <translation>0.2度</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>简单</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>中等</translation>
    </message>
    <message>
        <source>Strict</source>
        <translation>严格</translation>
    </message>
    <message>
        <source>Type 0</source>
        <translation>通道组0</translation>
    </message>
    <message>
        <source>Type 1</source>
        <translation>通道组1</translation>
    </message>
    <message>
        <source>Type 2</source>
        <translation>通道组2</translation>
    </message>
    <message>
        <source>Type 3</source>
        <translation>通道组3</translation>
    </message>
    <message>
        <source>Type 4</source>
        <translation>通道组4</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>多边形</translation>
    </message>
    <message>
        <source>Arc</source>
        <translation>圆弧</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>直线</translation>
    </message>
    <message>
        <source>Fan</source>
        <translation>扇形</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>比例</translation>
    </message>
</context>
<context>
    <name>PlayerBar</name>
    <message>
        <source>Player</source>
        <translation>播放器</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>单步</translation>
    </message>
    <message>
        <source>Show the next revolution</source>
        <translation>显示下一圈</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>播放速度</translation>
    </message>
    <message>
        <source>Project&apos;s areas</source>
        <translation>工程区域</translation>
    </message>
    <message>
        <source>Draw the areas of the project instead of the recorded ones</source>
        <translation>绘制当前工程的区域，而不是录制时的区域</translation>
    </message>
    <message>
        <source>Close recording</source>
        <translation>关闭录制文件</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
</context>
<context>
    <name>ProjectFileReader</name>
    <message>
        <source>line %1: %2</source>
        <translation>第 %1 行: %2</translation>
    </message>
    <message>
        <source>the file ends too early</source>
        <translation>文件提前结束</translation>
    </message>
    <message>
        <source>&quot;%1&quot; expected, found &quot;%2&quot;</source>
        <translation>应为 &quot;%1&quot;，实际为 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number</source>
        <translation>&quot;%1&quot; 不是整数</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a point &quot;x,y&quot; nor &quot;%2&quot;</source>
        <translation>&quot;%1&quot; 既不是点 &quot;x,y&quot; 也不是 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a device tag</source>
        <translation>&quot;%1&quot; 不是设备标记</translation>
    </message>
    <message>
        <source>case %1 expected, found &quot;%2&quot;</source>
        <translation>应为 Case %1，实际为 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; after the end of the project</source>
        <translation>工程结束后还有 &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>ProjectFiles</name>
    <message>
        <source>The project could not be saved as
%1

%2

Your changes are kept; an earlier file of that name is unchanged.</source>
        <translation>无法保存工程文件
%1

%2

您的修改仍然保留；同名的原有文件未被改动。</translation>
    </message>
    <message>
        <source>The project has no known device type.</source>
        <translation>工程的设备类型未知。</translation>
    </message>
    <message>
        <source>Save Config file</source>
        <translation>保存配置文件</translation>
    </message>
    <message>
        <source>Open Config file</source>
        <translation>打开配置文件</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The project has changes that are not saved.
Opening another project replaces them.</source>
        <translation>工程有未保存的修改。
打开另一个工程会替换这些修改。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The project has changes that are not saved.
Reading all settings from the sensor replaces them.</source>
        <translation>工程有未保存的修改。
从传感器读取全部设置会替换这些修改。</translation>
    </message>
    <message>
        <source>Read and Replace</source>
        <translation>读取并替换</translation>
    </message>
    <message>
        <source>%1
%2
%3

Nothing was read; the open project is unchanged.</source>
        <translation>%1
%2
%3

没有读取任何内容；打开的工程保持不变。</translation>
    </message>
    <message>
        <source>FileError</source>
        <translation>文件损坏</translation>
    </message>
    <message>
        <source>%1
is a project for the %2 m range; the open project is for the %3 m range.
Open it with its own range?</source>
        <translation>%1
是 %2 米量程的工程；当前打开的工程是 %3 米量程。
以它自己的量程打开吗？</translation>
    </message>
    <message>
        <source>Open with the %1 m range</source>
        <translation>以 %1 米量程打开</translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation>%1米</translation>
    </message>
    <message>
        <source>Change Range</source>
        <translation>更改量程</translation>
    </message>
    <message>
        <source>The project is for the %1 m range. Which range should it have?
The cases stay as they are; corners outside the new range&apos;s field are marked in the coordinate tables.</source>
        <translation>工程的量程为 %1 米。要改为哪个量程？
通道保持不变；超出新量程视场的角点会在坐标表中标出。</translation>
    </message>
</context>
<context>
    <name>Recording</name>
    <message>
        <source>The file is not a Fieldmark recording.</source>
        <translation>该文件不是 Fieldmark 录制文件。</translation>
    </message>
    <message>
        <source>The recording was made by a newer version of Fieldmark.</source>
        <translation>该录制文件由更新版本的 Fieldmark 生成。</translation>
    </message>
    <message>
        <source>The beginning of the recording is damaged.</source>
        <translation>录制文件的开头已损坏。</translation>
    </message>
    <message>
        <source>The recording ends early, at byte %1; it plays up to there.</source>
        <translation>录制文件在第 %1 字节处提前结束；只能播放到该处。</translation>
    </message>
    <message>
        <source>The recording is damaged at byte %1; it plays up to there.</source>
        <translation>录制文件在第 %1 字节处损坏；只能播放到该处。</translation>
    </message>
</context>
<context>
    <name>Recording::Writer</name>
    <message>
        <source>The recording cannot be written to %1: %2</source>
        <translation>无法将录制写入 %1：%2</translation>
    </message>
    <message>
        <source>Recording stopped: %1 could not be written (%2). What was recorded until then is kept.</source>
        <translation>录制已停止：无法写入 %1（%2）。此前录制的内容已保留。</translation>
    </message>
</context>
<context>
    <name>ReplayController</name>
    <message>
        <source>Open Recording</source>
        <translation>打开录制文件</translation>
    </message>
    <message>
        <source>Disconnect from the sensor before opening a recording.</source>
        <translation>打开录制文件前请先断开与传感器的连接。</translation>
    </message>
    <message>
        <source>Fieldmark recording (*.fmrec)</source>
        <translation>Fieldmark 录制文件 (*.fmrec)</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>Replaying %1 (not connected to a sensor)</source>
        <translation>正在回放 %1（未连接传感器）</translation>
    </message>
</context>
<context>
    <name>ReportOutput</name>
    <message>
        <source>Export Report</source>
        <translation>导出报告</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF 文档 (*.pdf)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The report could not be written to
%1

%2</source>
        <translation>无法将报告写入
%1

%2</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>无法启动打印机。</translation>
    </message>
</context>
<context>
    <name>SENSOR_SETTING</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Nothing was written to the sensor.</source>
        <translation>没有向传感器写入任何数据。</translation>
    </message>
    <message>
        <source>Write All would send values the window cannot show as they are:
%1</source>
        <translation>下载数据将按原样发送窗口无法显示的值：
%1</translation>
    </message>
    <message>
        <source>Write All</source>
        <translation>下载数据</translation>
    </message>
    <message>
        <source>Write anyway</source>
        <translation>仍然写入</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1, kept from the sensor: this box cannot show it.</source>
        <translation>%1，保留传感器中的值：此输入框无法显示。</translation>
    </message>
    <message>
        <source>The sensor or the file holds %1, which this control cannot show. It is kept as it is; Write All asks before sending it.</source>
        <translation>传感器或文件中的值为 %1，此控件无法显示。该值按原样保留；下载数据前会先询问。</translation>
    </message>
</context>
<context>
    <name>SERIAL_COMM</name>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Parameters Read OK</source>
        <translation>参数读取完成</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Parameters Write Complete</source>
        <translation>参数写入完成</translation>
    </message>
    <message>
        <source>Message</source>
        <comment>write refused</comment>
        <translation>错误</translation>
    </message>
    <message>
        <source>Parameters Setting Error</source>
        <translation>参数设置异常</translation>
    </message>
    <message>
        <source>FLASH Write Error</source>
        <translation>内存写入错误</translation>
    </message>
    <message>
        <source>Sensor Reboot Complete</source>
        <translation>传感器重新启动完成</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Connect OverTimer, Check Connect</source>
        <translation>读写参数超时,请检查连接</translation>
    </message>
    <message>
        <source>Product Message</source>
        <translation>产品信息</translation>
    </message>
    <message>
        <source>Product Name:  %1
Firmware:  %2
SerialNumber:  %3
Production:  %4 - %5 - %6</source>
        <translation>产品型号:  %1
固件版本:  %2
串行编号:  %3
生产日期:  %4年%5月%6日</translation>
    </message>
    <message>
        <source>Case %1, Out %2 has %3 points; the sensor holds at most %4 points per output.
Nothing was written to the sensor.</source>
        <translation>通道 %1 的输出 %2 有 %3 个点，传感器每个输出最多保存 %4 个点。
没有向传感器写入任何数据。</translation>
    </message>
    <message>
        <source>Upload Data</source>
        <translation>上传数据</translation>
    </message>
    <message>
        <source>Download Data</source>
        <translation>下载数据</translation>
    </message>
    <message>
        <source>The sensor refused the areas of case %1. Write all stopped there: the areas of case %1 onwards, the case-channel parameters and the sensor parameters were not written.</source>
        <translation>传感器拒绝了通道 %1 的区域。全部写入已在此停止：从通道 %1 起的区域、通道参数和传感器参数均未写入。</translation>
    </message>
    <message>
        <source>The sensor refused the case-channel parameters. Write all stopped there: the sensor parameters were not written.</source>
        <translation>传感器拒绝了通道参数。全部写入已在此停止：传感器参数未写入。</translation>
    </message>
    <message>
        <source>The sensor refused the sensor parameters. Write all stopped there.</source>
        <translation>传感器拒绝了传感器参数。全部写入已在此停止。</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>校验</translation>
    </message>
    <message>
        <source>The sensor is still busy with a transfer. Verify again when it has finished.</source>
        <translation>传感器仍在传输数据，请在传输结束后再校验。</translation>
    </message>
    <message>
        <source>The sensor is being verified. Try again when the verification has finished.</source>
        <translation>正在校验传感器，请在校验结束后再试。</translation>
    </message>
    <message>
        <source>Unknown Write Result %1</source>
        <translation>未知的写入结果 %1</translation>
    </message>
    <message>
        <source>A read or write of the sensor is still running. Try again when it has finished.</source>
        <translation>传感器的读取或写入仍在进行中。请在其完成后重试。</translation>
    </message>
    <message>
        <source>nothing was written</source>
        <translation>未写入任何内容</translation>
    </message>
    <message>
        <source>the areas of cases 0 to %1 were written; the other cases, the case channels and the parameters were not</source>
        <translation>已写入 Case 0 至 %1 的区域；其余 Case、Case 通道参数和传感器参数未写入</translation>
    </message>
    <message>
        <source>the areas of all 64 cases were written; the case channels and the parameters were not</source>
        <translation>已写入全部 64 个 Case 的区域；Case 通道参数和传感器参数未写入</translation>
    </message>
    <message>
        <source>the areas and case channels were written; the parameters were not</source>
        <translation>已写入区域和 Case 通道参数；传感器参数未写入</translation>
    </message>
    <message>
        <source>nothing was read</source>
        <translation>未读取任何内容</translation>
    </message>
    <message>
        <source>the areas of cases 0 to %1 were read; the other cases, the case channels and the parameters were not</source>
        <translation>已读取 Case 0 至 %1 的区域；其余 Case、Case 通道参数和传感器参数未读取</translation>
    </message>
    <message>
        <source>the areas of all 64 cases were read; the case channels and the parameters were not</source>
        <translation>已读取全部 64 个 Case 的区域；Case 通道参数和传感器参数未读取</translation>
    </message>
    <message>
        <source>the areas and case channels were read; the parameters were not</source>
        <translation>已读取区域和 Case 通道参数；传感器参数未读取</translation>
    </message>
    <message>
        <source>Write all stopped: everything was written, but reading it back to confirm it did not finish.</source>
        <translation>全部写入已停止：所有内容均已写入，但用于确认的回读未完成。</translation>
    </message>
    <message>
        <source>Write all stopped: everything was written once, but writing again what the sensor did not take did not finish.</source>
        <translation>全部写入已停止：所有内容已写入一次，但重新写入传感器未接收的内容未完成。</translation>
    </message>
    <message>
        <source>Write all stopped: everything was written, but reading it back after writing again did not finish.</source>
        <translation>全部写入已停止：所有内容均已写入，但重新写入后的回读未完成。</translation>
    </message>
    <message>
        <source>Write all stopped: %1.</source>
        <translation>全部写入已停止：%1。</translation>
    </message>
    <message>
        <source>Read all stopped: %1.</source>
        <translation>全部读取已停止：%1。</translation>
    </message>
    <message>
        <source>Reading the parameters stopped: they were not read.</source>
        <translation>读取参数已停止：参数未读取。</translation>
    </message>
    <message>
        <source>The verification stopped before the end; nothing on the sensor or in the project was changed.</source>
        <translation>校验在完成前停止；传感器和项目中的内容均未更改。</translation>
    </message>
    <message>
        <source>the areas of cases %1</source>
        <translation>Case %1 的区域</translation>
    </message>
    <message>
        <source>the case channels</source>
        <translation>Case 通道参数</translation>
    </message>
    <message>
        <source>the parameters</source>
        <translation>传感器参数</translation>
    </message>
    <message>
        <source>Write all is not complete: read back after writing them once more, the sensor still differs from the project in %1.
%2</source>
        <translation>全部写入未完成：再次写入后回读，传感器在%1上仍与项目不同。
%2</translation>
    </message>
</context>
<context>
    <name>SendMarks</name>
    <message>
        <source>same direction as row %1: the sensor keeps row %1</source>
        <translation>与第 %1 行方向相同：传感器保留第 %1 行</translation>
    </message>
    <message>
        <source>outside the field of this device (%1 to %2 mm)</source>
        <translation>超出本设备的视野范围（%1 至 %2 mm）</translation>
    </message>
    <message>
        <source>Case %1, Out %2: cannot be sent as drawn: </source>
        <translation>通道 %1，输出 %2：无法按所绘内容发送：</translation>
    </message>
    <message>
        <source>the shape uses %1 point(s), the output has %2</source>
        <translation>该形状使用 %1 个点，此输出有 %2 个点</translation>
    </message>
    <message>
        <source>point %1 has the same direction as point %2; the sensor keeps point %2</source>
        <translation>点 %1 与点 %2 方向相同；传感器保留点 %2</translation>
    </message>
</context>
<context>
    <name>SensorAddress</name>
    <message>
        <source>Type the sensor&apos;s IPv4 address.</source>
        <translation>请输入传感器的 IPv4 地址。</translation>
    </message>
    <message>
        <source>Not an IPv4 address: four numbers from 0 to 255 separated by dots, such as 192.168.1.10.</source>
        <translation>不是 IPv4 地址：应为以点分隔的四个 0 到 255 的数字，例如 192.168.1.10。</translation>
    </message>
    <message>
        <source>0.0.0.0 is not the address of a sensor.</source>
        <translation>0.0.0.0 不是传感器的地址。</translation>
    </message>
    <message>
        <source>A broadcast address reaches every device, not one sensor.</source>
        <translation>广播地址会发送到所有设备，而不是某一个传感器。</translation>
    </message>
    <message>
        <source>A multicast address reaches a group, not one sensor.</source>
        <translation>组播地址会发送到一组设备，而不是某一个传感器。</translation>
    </message>
</context>
<context>
    <name>SensorAddressChooser</name>
    <message>
        <source>%1 is outside every local network; it may not be reachable.</source>
        <translation>%1 不在任何本地网络内，可能无法访问。</translation>
    </message>
    <message>
        <source>mode not named</source>
        <translation>未说明模式</translation>
    </message>
    <message>
        <source>remembered, answered now</source>
        <translation>已记住，本次已应答</translation>
    </message>
    <message>
        <source>answered now</source>
        <translation>本次已应答</translation>
    </message>
    <message>
        <source>remembered</source>
        <translation>已记住</translation>
    </message>
    <message>
        <source>answered an earlier search</source>
        <translation>在之前的搜索中应答</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>%1 (%2, %3)</source>
        <translation>%1（%2，%3）</translation>
    </message>
</context>
<context>
    <name>SensorJob</name>
    <message>
        <source>no connection within %1 ms</source>
        <translation>%1 ms 内未能连接</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>无法打开 %1: %2</translation>
    </message>
    <message>
        <source>cannot connect: %1</source>
        <translation>无法连接: %1</translation>
    </message>
    <message>
        <source>the sensor stopped answering (no reply within %1 ms after the resends)</source>
        <translation>传感器停止应答（重发后 %1 ms 内无应答）</translation>
    </message>
    <message>
        <source>the transfer ended early</source>
        <translation type="vanished">传输提前结束</translation>
    </message>
    <message>
        <source>model %1 firmware %2 serial %3 date %4</source>
        <translation>型号 %1 固件 %2 序列号 %3 日期 %4</translation>
    </message>
    <message>
        <source>cannot save %1: %2</source>
        <translation>无法保存 %1: %2</translation>
    </message>
    <message>
        <source>saved %1</source>
        <translation>已保存 %1</translation>
    </message>
    <message>
        <source>cannot make the backup folder %1</source>
        <translation>无法创建备份文件夹 %1</translation>
    </message>
    <message>
        <source>cannot save the backup %1: %2</source>
        <translation>无法保存备份 %1: %2</translation>
    </message>
    <message>
        <source>backup %1</source>
        <translation>备份 %1</translation>
    </message>
    <message>
        <source>nothing would change</source>
        <translation>不会有任何更改</translation>
    </message>
    <message>
        <source>written</source>
        <translation>已写入</translation>
    </message>
    <message>
        <source>matches</source>
        <translation>一致</translation>
    </message>
    <message>
        <source>restarted</source>
        <translation>已重启</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>已中断</translation>
    </message>
    <message>
        <source>interrupted: %1</source>
        <translation>已中断: %1</translation>
    </message>
    <message>
        <source>nothing was written</source>
        <translation type="vanished">未写入任何内容</translation>
    </message>
    <message>
        <source>the areas of cases 0 to %1 were written; the other cases, the case channels and the parameters were not</source>
        <translation type="vanished">已写入通道 0 至 %1 的区域；其余通道、通道参数和传感器参数未写入</translation>
    </message>
    <message>
        <source>the areas of all 64 cases were written; the case channels and the parameters were not</source>
        <translation type="vanished">已写入全部 64 个通道的区域；通道参数和传感器参数未写入</translation>
    </message>
    <message>
        <source>the areas and case channels were written; the parameters were not</source>
        <translation type="vanished">已写入区域和通道参数；传感器参数未写入</translation>
    </message>
    <message>
        <source>would change: %1</source>
        <translation>将更改: %1</translation>
    </message>
    <message>
        <source>recorded %1 revolutions in %2 (%3 bytes)</source>
        <translation>已录制 %1 圈到 %2（%3 字节）</translation>
    </message>
    <message>
        <source>the sensor sent no live data</source>
        <translation>传感器未发送实时数据</translation>
    </message>
    <message>
        <source>everything was written; the read-back was not finished</source>
        <translation>已全部写入；读回未完成</translation>
    </message>
    <message>
        <source>read back after writing: %1</source>
        <translation>写入后读回：%1</translation>
    </message>
    <message>
        <source>unknown (model code %1)</source>
        <translation>未知（型号代码 %1）</translation>
    </message>
    <message>
        <source>%1 connection lost, reconnecting</source>
        <translation>%1 连接中断，正在重新连接</translation>
    </message>
    <message>
        <source>the connection was lost and did not come back within %1 minutes</source>
        <translation>连接中断，%1 分钟内未恢复</translation>
    </message>
    <message>
        <source>%1 connection back, recording</source>
        <translation>%1 连接已恢复，继续录制</translation>
    </message>
    <message>
        <source>nothing to change; nothing was written</source>
        <translation>没有需要更改的内容；未写入任何内容</translation>
    </message>
    <message>
        <source>Comparing %1 with %2 (serial number %3):</source>
        <translation>正在将 %1 与 %2（序列号 %3）比较:</translation>
    </message>
    <message>
        <source>Write %1 to %2? [y/N] </source>
        <translation>将 %1 写入 %2？[y/N] </translation>
    </message>
    <message>
        <source>not confirmed; nothing was written</source>
        <translation>未确认；未写入任何内容</translation>
    </message>
    <message>
        <source>no answer (the input ended); nothing was written</source>
        <translation>没有回答（输入已结束）；未写入任何内容</translation>
    </message>
    <message>
        <source>what the sensor holds could not be read completely; nothing was written</source>
        <translation>未能完整读取传感器中的内容；未写入任何内容</translation>
    </message>
    <message>
        <source>the connection was lost while the question waited; nothing was written</source>
        <translation>等待回答时连接已断开；未写入任何内容</translation>
    </message>
</context>
<context>
    <name>SettingRange</name>
    <message>
        <source>IP address, first octet</source>
        <translation>IP 地址第一段</translation>
    </message>
    <message>
        <source>IP address, second octet</source>
        <translation>IP 地址第二段</translation>
    </message>
    <message>
        <source>IP address, third octet</source>
        <translation>IP 地址第三段</translation>
    </message>
    <message>
        <source>IP address, fourth octet</source>
        <translation>IP 地址第四段</translation>
    </message>
    <message>
        <source>Case %1: %2 %3 is above %4 %5</source>
        <translation>通道 %1：%2 %3 大于 %4 %5</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Serial Setting</source>
        <translation>串口设置</translation>
    </message>
    <message>
        <source>Serial Select</source>
        <translation>选择串口</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>串口号:</translation>
    </message>
    <message>
        <source>Parameters Setting:</source>
        <translation>参数设置:</translation>
    </message>
    <message>
        <source>Baud Rate:</source>
        <translation>波特率:</translation>
    </message>
    <message>
        <source>Data Bits:</source>
        <translation>数据位:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>奇偶校验:</translation>
    </message>
    <message>
        <source>Stop Bits:</source>
        <translation>停止位:</translation>
    </message>
    <message>
        <source>Flow Control:</source>
        <translation>流控制:</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>StartOptions</name>
    <message>
        <source>Show this help and end.</source>
        <translation>显示本说明后结束。</translation>
    </message>
    <message>
        <source>Show the version and end.</source>
        <translation>显示版本后结束。</translation>
    </message>
    <message>
        <source>Show where &quot;Manual&quot; finds the English and the Chinese manual, one line each (or the places it tried), and end.</source>
        <translation>显示“指南”在哪里找到英文和中文手册，每行一个（或它找过的位置），然后结束。</translation>
    </message>
    <message>
        <source>Fieldmark configures and watches a 2D laser area scanner: the monitoring areas of its 64 cases, live scans, IO simulation.</source>
        <translation>Fieldmark 配置和监视二维激光区域扫描仪：64 个通道的监控区域、实时扫描、输入输出仿真。</translation>
    </message>
    <message>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>A project (.QZ05 to .QZ50) or a recording (.fmrec) to open instead of showing the start-up dialog.</source>
        <translation>要打开的项目文件（.QZ05 至 .QZ50）或记录文件（.fmrec），不显示启动对话框。</translation>
    </message>
    <message>
        <source>[file]</source>
        <translation>[文件]</translation>
    </message>
    <message>
        <source>Only one file can be opened at a time.</source>
        <translation>一次只能打开一个文件。</translation>
    </message>
</context>
<context>
    <name>TeachForm</name>
    <message>
        <source>Revolutions</source>
        <translation>扫描圈数</translation>
    </message>
    <message>
        <source>Tolerance [mm]</source>
        <translation>容差[mm]</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Teaching needs live scan data: connect to the sensor and switch the distance display on.</source>
        <translation>自学习需要实时扫描数据：请连接传感器并打开距离显示。</translation>
    </message>
    <message>
        <source>Teaching stopped: the case or the output changed. Nothing was changed.</source>
        <translation>自学习已停止：通道或输出已切换。没有做任何修改。</translation>
    </message>
    <message>
        <source>No echo inside the region: nothing was taught.</source>
        <translation>区域内没有回波：未学习到任何区域。</translation>
    </message>
    <message>
        <source>Teaching</source>
        <translation>自学习</translation>
    </message>
    <message>
        <source>Corners taught: %1, from %2 rays.</source>
        <translation>学习到的顶点：%1个，来自%2条射线。</translation>
    </message>
    <message>
        <source>Rays without echo: %1; they claim nothing.</source>
        <translation>无回波的射线：%1条，不计入区域。</translation>
    </message>
    <message>
        <source>Simplified to %1 mm to stay within %2 corners.</source>
        <translation>为不超过%2个顶点，已按%1 mm简化。</translation>
    </message>
    <message>
        <source>Teaching cancelled. Nothing was changed.</source>
        <translation>自学习已取消。没有做任何修改。</translation>
    </message>
    <message>
        <source>The link was lost during teaching. Nothing was changed.</source>
        <translation>自学习过程中连接中断。没有做任何修改。</translation>
    </message>
    <message>
        <source>The taught area belongs to case %1: choose that case to apply it.</source>
        <translation>学习到的区域属于通道%1：请先选择该通道再应用。</translation>
    </message>
    <message>
        <source>Teach Current Output</source>
        <translation>当前输出自学习</translation>
    </message>
    <message>
        <source>The contour is too ragged for %1 corners: nothing was taught.</source>
        <translation>轮廓过于复杂，无法用%1个顶点表示：未学习到任何区域。</translation>
    </message>
    <message>
        <source>The area follows the contour within %2 mm on 95 % of the rays, not %1 mm: it keeps the offset from every measured point, and points that scatter or stand in front of the contour take it farther.</source>
        <translation>区域在95%的射线上与轮廓相差不超过%2 mm，而不是%1 mm：区域与每个测量点都保持抵消距离，离散的测量点或位于轮廓前方的物体使区域离轮廓更远。</translation>
    </message>
    <message>
        <source>The distance offset of %1 mm reaches beyond every echo inside the region: nothing was taught.</source>
        <translation>抵消距离%1 mm超出了区域内的所有回波：未学习到任何区域。</translation>
    </message>
    <message>
        <source>No two neighbouring rays have an echo inside the region: nothing was taught.</source>
        <translation>区域内没有两条相邻的射线有回波：未学习到任何区域。</translation>
    </message>
    <message>
        <source>Kept %1 mm clear of every measured point, the area would reach less than %2 mm from the sensor: nothing was taught.</source>
        <translation>与每个测量点保持%1 mm的距离后，区域离传感器不足%2 mm：未学习到任何区域。</translation>
    </message>
</context>
<context>
    <name>UserPrompts</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 已存在。
要替换它吗？</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Choose Another Name</source>
        <translation>另选名称</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>A polygon can have at most %1 corners: the sensor cannot store more. The corner was not added.</source>
        <translation>多边形最多只能有%1个顶点（传感器无法保存更多），该顶点未添加。</translation>
    </message>
</context>
<context>
    <name>Verification</name>
    <message>
        <source>Polygon</source>
        <translation type="vanished">多边形</translation>
    </message>
    <message>
        <source>Arc</source>
        <translation type="vanished">圆弧</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation type="vanished">矩形</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation type="vanished">直线</translation>
    </message>
    <message>
        <source>Fan</source>
        <translation type="vanished">扇形</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation type="vanished">比例</translation>
    </message>
    <message>
        <source>Case %1: %2 is %3 in the project, %4 on the sensor</source>
        <translation>通道 %1：%2 在工程中为 %3，在传感器中为 %4</translation>
    </message>
    <message>
        <source>Case %1, Out %2: %3 is %4 in the project, %5 on the sensor</source>
        <translation>通道 %1，输出 %2：%3 在工程中为 %4，在传感器中为 %5</translation>
    </message>
    <message>
        <source>Control Mode</source>
        <translation>传感器控制方式</translation>
    </message>
    <message>
        <source>RS232 BaudRate</source>
        <translation>RS232通信波特率</translation>
    </message>
    <message>
        <source>RS232 Verify</source>
        <translation>RS232通信校验位</translation>
    </message>
    <message>
        <source>RS232 StopBit</source>
        <translation>RS232通信停止位</translation>
    </message>
    <message>
        <source>RS485 ID</source>
        <translation>RS485地址</translation>
    </message>
    <message>
        <source>RS485 BaudRate</source>
        <translation>RS485通信波特率</translation>
    </message>
    <message>
        <source>RS485 Verify</source>
        <translation>RS485通信校验位</translation>
    </message>
    <message>
        <source>RS485 StopBit</source>
        <translation>RS485通信停止位</translation>
    </message>
    <message>
        <source>CAN ID</source>
        <translation>CAN总线地址</translation>
    </message>
    <message>
        <source>CAN BaudRate</source>
        <translation>CAN总线波特率</translation>
    </message>
    <message>
        <source>Output Logic</source>
        <translation>传感器输出逻辑</translation>
    </message>
    <message>
        <source>Motor SpeedRatio</source>
        <translation>扫描电机速度</translation>
    </message>
    <message>
        <source>MotorSync Mode</source>
        <translation>扫描电机同步方式</translation>
    </message>
    <message>
        <source>MotorSync Angle</source>
        <translation>扫描电机同步角度</translation>
    </message>
    <message>
        <source>Install Direction</source>
        <translation>传感器安装方式</translation>
    </message>
    <message>
        <source>Sensor Zero Value</source>
        <translation>传感器扫描零位点值</translation>
    </message>
    <message>
        <source>Ethernet Mode</source>
        <translation>以太网模式接口</translation>
    </message>
    <message>
        <source>Scan frequency</source>
        <translation>激光扫描频率</translation>
    </message>
    <message>
        <source>Scan Degree</source>
        <translation>激光角度分辨率</translation>
    </message>
    <message>
        <source>Scan Filter Level</source>
        <translation>采样噪声过滤等级</translation>
    </message>
    <message>
        <source>%1: project %2, sensor %3</source>
        <translation>%1：工程 %2，传感器 %3</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>以太网IP地址</translation>
    </message>
    <message>
        <source>the shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>the arc&apos;s smaller angle</source>
        <translation>圆弧的较小角度</translation>
    </message>
    <message>
        <source>the arc&apos;s larger angle</source>
        <translation>圆弧的较大角度</translation>
    </message>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>the number of corners</source>
        <translation>顶点数</translation>
    </message>
    <message>
        <source>Case %1, Out %2: corner %3 is %4 in the project, %5 on the sensor</source>
        <translation>通道 %1，输出 %2：顶点 %3 在工程中为 %4，在传感器中为 %5</translation>
    </message>
    <message>
        <source>Case %1, Out %2 has %3 points; the sensor holds at most %4.</source>
        <translation>通道 %1 的输出 %2 有 %3 个点，传感器最多保存 %4 个点。</translation>
    </message>
    <message>
        <source>Case %1: %2</source>
        <translation>通道 %1：%2</translation>
    </message>
    <message>
        <source>Case %1, Out %2, point %3: %4</source>
        <translation>通道 %1，输出 %2，点 %3：%4</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>已比较</translation>
    </message>
    <message>
        <source>no</source>
        <translation>未比较</translation>
    </message>
    <message>
        <source>All 64 cases, the case channels and the parameters match.</source>
        <translation>全部64个通道的区域、通道参数和传感器参数均一致。</translation>
    </message>
    <message numerus="yes">
        <source>%n difference(s) between the project and the sensor.</source>
        <translation>
            <numerusform>工程与传感器之间有 %n 处不同。</numerusform>
        </translation>
    </message>
    <message>
        <source>Verification incomplete: the sensor did not answer every request. Compared: %1 of 64 cases, the case channels %2, the parameters %3.</source>
        <translation>校验未完成：传感器没有应答全部请求。已比较：64个通道中的 %1 个，通道参数%2，传感器参数%3。</translation>
    </message>
    <message numerus="yes">
        <source>%n difference(s) found so far.</source>
        <translation>
            <numerusform>目前已发现 %n 处不同。</numerusform>
        </translation>
    </message>
    <message>
        <source>Verified: %1</source>
        <translation>校验时间：%1</translation>
    </message>
    <message>
        <source>Sensor: %1, serial number not read</source>
        <translation>传感器：%1，序列号未读取</translation>
    </message>
    <message>
        <source>Sensor: %1, serial number %2</source>
        <translation>传感器：%1，序列号 %2</translation>
    </message>
    <message>
        <source>On Delay</source>
        <translation>打开延迟</translation>
    </message>
    <message>
        <source>Off Delay</source>
        <translation>关闭延迟</translation>
    </message>
    <message>
        <source>Hysteresis</source>
        <translation>关闭滞后比例</translation>
    </message>
    <message>
        <source>Detection Size</source>
        <translation>检测物体大小</translation>
    </message>
    <message>
        <source>match</source>
        <translation>一致</translation>
    </message>
    <message>
        <source>not compared</source>
        <translation>未比较</translation>
    </message>
    <message>
        <source>Case %1: %2 difference(s)</source>
        <translation>通道 %1：%2 处不同</translation>
    </message>
    <message>
        <source>Cases %1 to %2: %3</source>
        <translation>通道 %1 至 %2：%3</translation>
    </message>
    <message>
        <source>%1 difference(s)</source>
        <translation>%1 处不同</translation>
    </message>
    <message>
        <source>Parameters: %1</source>
        <translation>参数：%1</translation>
    </message>
</context>
<context>
    <name>VerificationDialog</name>
    <message>
        <source>Verification</source>
        <translation>校验结果</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>保存…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Verified: %1</source>
        <translation>校验时间：%1</translation>
    </message>
    <message>
        <source>Save Verification</source>
        <translation>保存校验结果</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The verification could not be saved to %1:
%2</source>
        <translation>无法将校验结果保存到 %1：
%2</translation>
    </message>
    <message>
        <source>Verification: match</source>
        <translation>校验结果：一致</translation>
    </message>
    <message>
        <source>Verification: differences</source>
        <translation>校验结果：有不同</translation>
    </message>
    <message>
        <source>Verification: incomplete</source>
        <translation>校验结果：未完成</translation>
    </message>
    <message>
        <source>Case by case:</source>
        <translation>逐个通道：</translation>
    </message>
</context>
<context>
    <name>VerifyControl</name>
    <message>
        <source>Verify</source>
        <translation>校验</translation>
    </message>
    <message>
        <source>Read the sensor&apos;s areas, channels and parameters and compare them with the project</source>
        <translation>读取传感器的区域、通道参数和传感器参数，并与工程比较</translation>
    </message>
    <message>
        <source>Verify after writing</source>
        <translation>下载后校验</translation>
    </message>
</context>
<context>
    <name>ViewExportDialog</name>
    <message>
        <source>PNG picture</source>
        <translation>PNG 图片</translation>
    </message>
    <message>
        <source>SVG drawing, in millimetres</source>
        <translation>SVG 图形，单位毫米</translation>
    </message>
    <message>
        <source>As on the screen (%1 × %2 pixels)</source>
        <translation>与屏幕相同（%1 × %2 像素）</translation>
    </message>
    <message>
        <source>Width in pixels:</source>
        <translation>宽度（像素）：</translation>
    </message>
    <message>
        <source>With the live points</source>
        <translation>包含实时点</translation>
    </message>
    <message>
        <source>Export View</source>
        <translation>导出视图</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Resolution of the picture</source>
        <translation>图片分辨率</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>The file cannot be created there (no permission, a read-only disk, or a folder of that name).</source>
        <translation>无法在该位置创建文件（没有权限、磁盘只读，或存在同名文件夹）。</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>文件夹不存在。</translation>
    </message>
    <message>
        <source>The new file could not take the place of the old one.</source>
        <translation>新文件无法替换原有文件。</translation>
    </message>
    <message>
        <source>Writing the file failed (the disk may be full).</source>
        <translation>写入文件失败（磁盘可能已满）。</translation>
    </message>
</context>
<context>
    <name>WireRange</name>
    <message>
        <source>On Delay index</source>
        <translation>打开延迟序号</translation>
    </message>
    <message>
        <source>Off Delay index</source>
        <translation>关闭延迟序号</translation>
    </message>
    <message>
        <source>Hysteresis index</source>
        <translation>关闭滞后比例序号</translation>
    </message>
    <message>
        <source>Detection Size index</source>
        <translation>检测物体大小序号</translation>
    </message>
    <message>
        <source>x</source>
        <translation>X坐标</translation>
    </message>
    <message>
        <source>y</source>
        <translation>Y坐标</translation>
    </message>
    <message>
        <source>arc radius</source>
        <translation>圆弧半径</translation>
    </message>
    <message>
        <source>Straight value</source>
        <translation>直线值</translation>
    </message>
    <message>
        <source>Fan value</source>
        <translation>扇形值</translation>
    </message>
    <message>
        <source>Ratio value</source>
        <translation>比例值</translation>
    </message>
    <message>
        <source>steering angle minimum</source>
        <translation>驱动转角最小值</translation>
    </message>
    <message>
        <source>steering angle maximum</source>
        <translation>驱动转角最大值</translation>
    </message>
    <message>
        <source>speed minimum</source>
        <translation>车辆速度最小值</translation>
    </message>
    <message>
        <source>speed maximum</source>
        <translation>车辆速度最大值</translation>
    </message>
    <message>
        <source>Operation index</source>
        <translation>车辆通道组别序号</translation>
    </message>
    <message>
        <source>%1 = %2 is outside %3 to %4, the range its control offers.</source>
        <translation>%1 = %2 超出其控件的范围 %3 至 %4。</translation>
    </message>
    <message>
        <source>%1 = %2 cannot be sent: the sensor carries %3 to %4.</source>
        <translation>%1 = %2 无法发送：传感器只能接收 %3 至 %4。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Nothing was written to the sensor.</source>
        <translation>没有向传感器写入任何数据。</translation>
    </message>
    <message>
        <source>Case %1: %2
%3</source>
        <translation>通道 %1：%2
%3</translation>
    </message>
    <message>
        <source>Case %1, Out %2, point %3: %4
%5</source>
        <translation>通道 %1 的输出 %2 第 %3 点：%4
%5</translation>
    </message>
</context>
</TS>
